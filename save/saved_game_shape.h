#pragma once
// The exact shape of the bytes a save writes, which is the mark the sweep
// of killed saves goes by: a player's file that happens to have a hidden
// name of the store's form practically never has it.

#include <cstddef>
#include <string_view>

namespace quelmoth {

// A saved game as the game writes it is 14 lines of a 16-bit value in
// plain decimal (no plus, no leading zero, no "-0") and CR LF: 42 to 112
// bytes.
inline constexpr std::size_t kSavedGameLines = 14;
inline constexpr std::size_t kShortestSavedGame = kSavedGameLines * 3;   // "0\r\n"
inline constexpr std::size_t kLongestSavedGame = kSavedGameLines * 8;    // "-32768\r\n"

// Whether `bytes` are exactly such a file, nothing before or after.
bool has_saved_game_shape(std::string_view bytes);

}  // namespace quelmoth

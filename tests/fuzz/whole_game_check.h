#pragma once

#include <string_view>

namespace quelmoth::fuzzing {

// The input as a saved game lying in the store and the keys a player
// presses (format in the source). The whole game runs on test devices,
// intro first; after every key the console must be consistent and the
// game must be where the rules say, down to the last field of the GameState.
void check_whole_game(std::string_view input);

}  // namespace quelmoth::fuzzing

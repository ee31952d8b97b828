#pragma once
// The saved game file read a second time, character by character as the
// rules tell it, as the oracle for the game's own reader.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/game_state.h"
#include "save/saved_game_format.h"

namespace quelmoth::fuzzing {

// The 14 values the bytes hold, or nullopt when a token is no number (the
// game then refuses the whole file). `reach`: how many bytes from the start
// the reading had to look at, counting the one whose end it checked.
std::optional<SavedValues> reference_saved_values(std::string_view bytes, std::size_t* reach = nullptr);

// The bytes of a saved game holding `values`, in file order.
std::string reference_saved_bytes(const SavedValues& values);

// The 14 fields of a GameState in file order, and back; the date stays.
SavedValues reference_file_values(const GameState& state);
void reference_load(GameState& state, const SavedValues& values);

}  // namespace quelmoth::fuzzing

#pragma once
// What a saved game file holds: 14 values of the GameState, one a line,
// in a fixed order. Players keep and exchange these files, so the bytes
// never change.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/game_state.h"

namespace quelmoth {

constexpr std::size_t kSavedValueCount = 14;

// The values in file order: stock and buy price of each good, the three
// sale prices, the money. The date is not among them.
using SavedValues = std::array<std::int16_t, kSavedValueCount>;

SavedValues saved_values_of(const GameState& state);

// Puts the values into their fields; day, month and year stay as they are.
void apply_saved_values(GameState& state, const SavedValues& values);

// The whole file: each value in plain decimal ('-' when negative), CR LF
// after each, nothing before the first and nothing after the last.
std::string format_saved_game(const GameState& state);

}  // namespace quelmoth

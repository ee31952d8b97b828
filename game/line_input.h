#pragma once
// The typed-line reads of the trading screens and the load command.

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/game.h"

namespace quelmoth {

// The first run of non-blank characters of a typed line; empty when the
// line is empty or all blanks.
std::string_view first_token(std::string_view line);

// Reads typed lines until one holds something other than blanks, and
// reads its first token by the game's number rule; the rest of the line
// is dropped. nullopt when that token is not a number.
std::optional<std::int16_t> read_quantity(Game& game);

// Waits for one typed line and forgets it: the player's acknowledgement.
void wait_for_enter(Game& game);

}  // namespace quelmoth

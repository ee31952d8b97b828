#pragma once
// The typed-line reads of the trading screens and the load command.

#include "game/game.h"

namespace quelmoth {

// Waits for one typed line and forgets it: the player's acknowledgement.
void wait_for_enter(Game& game);

}  // namespace quelmoth

#pragma once

#include "game/game.h"

namespace quelmoth {

// Waits for command keys and runs them. Returns only when the player
// presses Esc; the program then ends with status 0, the screen as it is.
void run_command_loop(Game& game);

}  // namespace quelmoth

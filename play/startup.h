#pragma once

#include "game/game.h"

namespace quelmoth {

// The whole run after the devices exist: open the console, play the
// intro, set up a new game, show the main screen, run the commands until Esc.
void run_game(Game& game);

}  // namespace quelmoth

#pragma once

#include "game/game.h"

namespace quelmoth {

// The whole main screen from the GameState; changes nothing in it.
void draw_main_screen(Game& game);
// The title line and the command list in the left column.
void draw_command_menu(Game& game);

}  // namespace quelmoth

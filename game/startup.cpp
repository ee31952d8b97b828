/*
 * Opens the console, plays the intro and sets up a new game before drawing the main screen and
 * taking commands.
 */
#include "game/startup.h"

#include "game/command_loop.h"
#include "game/intro.h"
#include "game/main_screen.h"
#include "game/market.h"

namespace quelmoth {

void run_game(Game& game) {
  game.console.open_console();
  play_intro(game);
  new_game(game);
  draw_main_screen(game);
  run_command_loop(game);
}

}  // namespace quelmoth

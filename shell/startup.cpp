/*
 * Plays one game from start to end: the console opens first, the command loop runs last.
 */
#include "shell/startup.h"

#include "shell/command_loop.h"
#include "shell/intro.h"
#include "shell/main_screen.h"
#include "shell/world.h"

namespace quelmoth {

void run_game(Game& game) {
  game.console.open_console();
  play_intro(game);
  new_game(game);
  draw_main_screen(game);
  run_command_loop(game);
}

}  // namespace quelmoth

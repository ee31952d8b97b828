/*
 * Runs the game's stages in sequence; draw_main_screen clears the intro's remains and redraws
 * new_game's date.
 */
#include "play/day_steps.h"
#include "play/startup.h"

#include "play/command_loop.h"
#include "play/intro.h"
#include "play/main_screen.h"

namespace quelmoth {

void run_game(Game& game) {
  game.console.open_console();
  play_intro(game);
  new_game(game);
  draw_main_screen(game);
  run_command_loop(game);
}

}  // namespace quelmoth

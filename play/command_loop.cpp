#include "play/command_loop.h"

#include "save/save_commands.h"
#include "play/day_steps.h"
#include "play/main_screen.h"
#include "trade/buying.h"
#include "trade/production.h"
#include "trade/selling.h"

namespace quelmoth {

void run_command_loop(Game& game) {
  Console& c = game.console;
  for (;;) {
    // read_key waits for a key without spinning (the terminal and the
    // Windows console sleep in the system's wait, the page's game is
    // suspended until a key event): the loop does nothing else meanwhile,
    // and takes keys in the order pressed.
    std::uint8_t key = c.read_key();
    switch (key) {
      // The tone sounds before the screen opens. Leaving a screen with Esc
      // costs the same as a deal: the day after b and s, the prices after all three.
      case 'b':
        c.beep();
        run_buying(game);
        advance_day(game);
        roll_prices(game);
        draw_main_screen(game);
        break;
      case 's':
        c.beep();
        run_selling(game);
        advance_day(game);
        roll_prices(game);
        draw_main_screen(game);
        break;
      case 'p':
        c.beep();
        run_production(game);
        roll_prices(game);
        draw_main_screen(game);
        break;
      case 'n':
        advance_day(game);
        roll_prices(game);
        draw_main_screen(game);
        break;
      // No tone, no new day, no new prices: only the screen is drawn again.
      case 'v':
        save_game(game);
        draw_main_screen(game);
        break;
      case 'l':
        load_game(game);
        draw_main_screen(game);
        break;
      case kKeyEsc:
        return;
      default:
        break;  // not a command: no tone, no redraw
    }
  }
}

}  // namespace quelmoth

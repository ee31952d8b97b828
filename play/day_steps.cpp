#include "play/day_steps.h"

#include "console/pc_colors.h"
#include "model/calendar.h"
#include "model/market.h"

namespace quelmoth {

// The date shown by the first calendar step draws nothing, so showing it
// after the draws leaves both the draws and the screen as they were.
void new_game(Game& game) {
  set_up_new_game(game.state, game.random);
  show_date(game);
}

void roll_prices(Game& game) { set_random_prices(game.state, game.random); }

void advance_day(Game& game) {
  step_calendar(game.state);
  show_date(game);
}

void show_date(Game& game) {
  Console& c = game.console;
  c.set_color(kWhite);
  c.move_to(65, 1);
  c.write_text("Дата:"_cp866);
  c.write_number(game.state.day);
  c.write_text("."_cp866);
  c.write_number(game.state.month);
  c.write_text("."_cp866);
  c.write_number(game.state.year);
}

}  // namespace quelmoth

/*
 * Steps the game date and redraws it in the top row.
 */
#include "game/calendar.h"

#include "console/cp866.h"
#include "game/int16.h"

namespace quelmoth {

void advance_day(Game& game) {
  GameState& s = game.state;
  s.day = add16(s.day, 1);
  // The day carries before the month is tested, so 31.12 becomes 1.1 of the next year in one call.
  if (s.day > 31) {
    s.day = 1;
    s.month = add16(s.month, 1);
  }
  if (s.month > 12) {
    s.month = 1;
    s.year = add16(s.year, 1);
  }
  show_date(game);
}

void show_date(Game& game) {
  Console& c = game.console;
  c.set_color(15);
  c.move_to(65, 1);
  c.write_text(cp866("Дата:"));
  c.write_number(game.state.day);
  c.write_text(".");
  c.write_number(game.state.month);
  c.write_text(".");
  c.write_number(game.state.year);
}

}  // namespace quelmoth

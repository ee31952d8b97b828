/*
 * Advances the date in place, carrying day into month and month into year: 31.12.2003 becomes
 * 1.1.2004.
 */
#include "model/calendar.h"

#include "model/int16.h"

namespace quelmoth {

void step_calendar(GameState& s) {
  s.day = add16(s.day, 1);
  if (s.day > 31) {
    s.day = 1;
    s.month = add16(s.month, 1);
  }
  if (s.month > 12) {
    s.month = 1;
    s.year = add16(s.year, 1);
  }
}

}  // namespace quelmoth

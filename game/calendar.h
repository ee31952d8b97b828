#pragma once

#include "game/game.h"

namespace quelmoth {

// One day on. Every month has 31 days; there are no leap years.
void advance_day(Game& game);
// "Дата:" and the date at (65, 1), in white.
void show_date(Game& game);

}  // namespace quelmoth

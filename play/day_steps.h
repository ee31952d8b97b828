#pragma once
// The day's steps of the game on the one context of the run: a new game,
// new prices, the next day, each by the model's rule, and the date shown
// where the game shows it.

#include "game/game.h"

namespace quelmoth {

// A fresh game on 1.1.2003; the date is written over whatever the screen
// shows, as the first calendar step does.
void new_game(Game& game);
// Today's eight prices, each drawn on its own.
void roll_prices(Game& game);
// One day on, then the date shown.
void advance_day(Game& game);
// "Дата:" and the date at (65, 1), in white.
void show_date(Game& game);

}  // namespace quelmoth

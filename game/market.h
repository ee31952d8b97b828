#pragma once

#include "game/game.h"

namespace quelmoth {

// A fresh game on 1.1.2003 with random money, stock and prices.
void new_game(Game& game);
// Today's eight prices, each drawn on its own.
void roll_prices(Game& game);

}  // namespace quelmoth

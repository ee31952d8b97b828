#pragma once

#include "model/game_state.h"
#include "model/random.h"

namespace quelmoth {

// A fresh game on 1.1.2003 with random money, stock and prices.
void set_up_new_game(GameState& state, Random& random);
// Today's eight prices, each drawn on its own.
void set_random_prices(GameState& state, Random& random);

}  // namespace quelmoth

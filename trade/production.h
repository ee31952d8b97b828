#pragma once

#include "game/game.h"
#include "trade/quantity_screen.h"

namespace quelmoth {

// What do we produce: weapons made from elerium 115 and metal.
extern const QuantityScreen kProductionScreen;

// The production screen; returns after one production run or on Esc.
void run_production(Game& game);

}  // namespace quelmoth

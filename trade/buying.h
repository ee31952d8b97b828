#pragma once

#include "game/game.h"
#include "trade/quantity_screen.h"

namespace quelmoth {

// What are we buying: the five goods at today's purchase prices.
extern const QuantityScreen kBuyScreen;

// The buy screen; returns after one purchase or on Esc.
void run_buying(Game& game);

}  // namespace quelmoth

#pragma once

#include "game/game.h"
#include "trade/quantity_screen.h"

namespace quelmoth {

// What are we selling: the three weapons from the stock at today's sale prices.
extern const QuantityScreen kSellScreen;

// The sell screen; returns after one sale or on Esc.
void run_selling(Game& game);

}  // namespace quelmoth

#pragma once
// The one dialogue behind the buy, sell and production screens: a numbered
// menu, the limit, a typed quantity, and the change or the refusal.

#include "game/game.h"
#include "trade/quantity_screen.h"

namespace quelmoth {

// Shown, like a refusal, when the typed token is no number: "A number is needed!".
constexpr Cp866Text kNotANumberText = "Нужно ввести число!"_cp866;

// Clears the screen and draws the heading and the numbered entries.
void draw_quantity_menu(Game& game, const QuantityScreen& screen);

// Runs the screen until one quantity is accepted or Esc leaves the menu.
void quantity_dialogue(Game& game, const QuantityScreen& screen);

}  // namespace quelmoth

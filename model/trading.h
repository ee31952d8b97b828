#pragma once
// The rules of the three trading screens: how many units the player may
// handle today (the limit N) and what an accepted quantity q does to the
// holdings. The screen compares q with N; these rules do not, so any q
// gives its change, a negative one running the trade backwards. Every
// number wraps in 16 bits.

#include <cstdint>

#include "model/game_state.h"

namespace quelmoth {

// Units of elerium 115, and as many of metal, that one weapon takes.
constexpr std::int16_t recipe_amount(Weapon weapon) {
  switch (weapon) {
    case Weapon::Pistols: return 5;
    case Weapon::Rifles: return 10;
    case Weapon::MachineGuns: return 15;
  }
  return 0;
}

// Buying: any good at today's purchase price. N is what the money pays for.
std::int16_t buy_limit(const GameState& state, GoodKind good);
// The stock of the good grows by q, the money falls by q times its price.
[[nodiscard]] GameState buy(const GameState& state, GoodKind good, std::int16_t quantity);

// Selling: the weapons at today's sale price. N is the whole stock.
std::int16_t sell_limit(const GameState& state, Weapon weapon);
// The stock of the weapon falls by q, the money grows by q times its price.
[[nodiscard]] GameState sell(const GameState& state, Weapon weapon, std::int16_t quantity);

// Production: weapons from elerium 115 and metal. N is as many as the
// scarcer material makes; money and prices take no part.
std::int16_t production_limit(const GameState& state, Weapon weapon);
// The weapon's stock grows by q, each material's falls by q times the recipe.
[[nodiscard]] GameState produce(const GameState& state, Weapon weapon, std::int16_t quantity);

}  // namespace quelmoth

#include "model/trading.h"

#include <limits>

#include "model/int16.h"

namespace quelmoth {

// The remainder is dropped toward zero: money -450 at 200 allows -2.
// A price of zero (only a loaded file holds one) means the goods cost
// nothing, so the limit is the largest quantity there is, 32767.
// -32768 at a price of -1 wraps to -32768 like every other 16-bit result.
std::int16_t buy_limit(const GameState& state, GoodKind good) {
  const std::int16_t price = state.buy_price_of(good);
  if (price == 0) return std::numeric_limits<std::int16_t>::max();
  return div16(state.money, price);
}

// The product keeps its low 16 bits before it is taken off the money.
GameState buy(const GameState& state, GoodKind good, std::int16_t quantity) {
  GameState after = state;
  after.stock_of(good) = add16(state.stock_of(good), quantity);
  after.money = sub16(state.money, mul16(quantity, state.buy_price_of(good)));
  return after;
}

// Everything in the warehouse, which after earlier trades may be negative.
std::int16_t sell_limit(const GameState& state, Weapon weapon) { return state.stock_of(good_of(weapon)); }

// The product keeps its low 16 bits before it is added to the money.
GameState sell(const GameState& state, Weapon weapon, std::int16_t quantity) {
  GameState after = state;
  after.stock_of(good_of(weapon)) = sub16(state.stock_of(good_of(weapon)), quantity);
  after.money = add16(state.money, mul16(quantity, state.sell_price_of(weapon)));
  return after;
}

// The scarcer material decides, the remainder dropped toward zero: a
// negative stock gives a negative limit (-7 / 5 = -1).
std::int16_t production_limit(const GameState& state, Weapon weapon) {
  const std::int16_t elerium = state.stock_of(GoodKind::Elerium);
  const std::int16_t metal = state.stock_of(GoodKind::Metal);
  const std::int16_t scarcer = elerium <= metal ? elerium : metal;
  return div16(scarcer, recipe_amount(weapon));
}

// The materials' share keeps its low 16 bits before it is taken off, so a
// large negative quantity can lower the materials instead of raising them.
GameState produce(const GameState& state, Weapon weapon, std::int16_t quantity) {
  const std::int16_t materials = mul16(quantity, recipe_amount(weapon));
  GameState after = state;
  after.stock_of(good_of(weapon)) = add16(state.stock_of(good_of(weapon)), quantity);
  after.stock_of(GoodKind::Elerium) = sub16(state.stock_of(GoodKind::Elerium), materials);
  after.stock_of(GoodKind::Metal) = sub16(state.stock_of(GoodKind::Metal), materials);
  return after;
}

}  // namespace quelmoth

/*
 * Fills a GameState with its starting date and random values. Both functions draw from the
 * caller's generator in a fixed order, and a new game ends by rolling prices the same way as any
 * later roll.
 */
#include "model/market.h"

#include "model/calendar.h"
#include "model/int16.h"

namespace quelmoth {

namespace {
std::int16_t draw(Random& random, std::uint16_t count, std::int16_t base) {
  // The base shifts the draw: with base 500, a drawn 0 gives 500 and a drawn 700 gives 1200.
  return wrap16(random.random_below(count) + base);
}
}  // namespace

// The order of the draws is part of the game: money, the three weapons'
// stock, the two materials' stock, then the prices.
void set_up_new_game(GameState& s, Random& random) {
  random.reseed_from_clock();
  // Day 0 lies one step before the start; step_calendar moves it to 1.
  s.day = 0;
  s.month = 1;
  s.year = 2003;
  step_calendar(s);
  s.money = draw(random, 1500, 500);
  s.stock_of(GoodKind::Pistols) = draw(random, 5, 0);
  s.stock_of(GoodKind::Rifles) = draw(random, 5, 0);
  s.stock_of(GoodKind::MachineGuns) = draw(random, 5, 0);
  s.stock_of(GoodKind::Elerium) = draw(random, 10, 5);
  s.stock_of(GoodKind::Metal) = draw(random, 10, 5);
  set_random_prices(s, random);
}

void set_random_prices(GameState& s, Random& random) {
  // Materials come before weapons here, unlike in the stock draws.
  s.buy_price_of(GoodKind::Elerium) = draw(random, 30, 20);
  s.buy_price_of(GoodKind::Metal) = draw(random, 30, 20);
  s.buy_price_of(GoodKind::Pistols) = draw(random, 200, 200);
  s.buy_price_of(GoodKind::Rifles) = draw(random, 200, 200);
  s.buy_price_of(GoodKind::MachineGuns) = draw(random, 200, 200);
  // Independent of the buying price: draws of 100 and 0 buy at 300 and sell at 150.
  s.sell_price_of(Weapon::Pistols) = draw(random, 200, 150);
  s.sell_price_of(Weapon::Rifles) = draw(random, 200, 150);
  s.sell_price_of(Weapon::MachineGuns) = draw(random, 200, 150);
}

}  // namespace quelmoth

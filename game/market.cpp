/*
 * Fills the game's state for a new game and redraws its prices, every random number coming from
 * the game's one generator, which is reseeded before the first draw.
 */
#include "game/market.h"

#include "game/calendar.h"
#include "game/int16.h"

namespace quelmoth {

namespace {
// Gives base to base + count - 1: money, with count 1500 and base 500, lands between 500 and 1999.
std::int16_t draw(Game& game, std::uint16_t count, std::int16_t base) {
  return wrap16(game.random.random_below(count) + base);
}
}  // namespace

// The order of the draws is part of the game: money, the three weapons'
// stock, the two materials' stock, then the prices.
void new_game(Game& game) {
  GameState& s = game.state;
  game.random.reseed_from_clock();
  s.day = 0;
  s.month = 1;
  s.year = 2003;
  advance_day(game);
  s.money = draw(game, 1500, 500);
  s.stock_of(GoodKind::Pistols) = draw(game, 5, 0);
  s.stock_of(GoodKind::Rifles) = draw(game, 5, 0);
  s.stock_of(GoodKind::MachineGuns) = draw(game, 5, 0);
  s.stock_of(GoodKind::Elerium) = draw(game, 10, 5);
  s.stock_of(GoodKind::Metal) = draw(game, 10, 5);
  roll_prices(game);
}

void roll_prices(Game& game) {
  GameState& s = game.state;
  s.buy_price_of(GoodKind::Elerium) = draw(game, 30, 20);
  s.buy_price_of(GoodKind::Metal) = draw(game, 30, 20);
  s.buy_price_of(GoodKind::Pistols) = draw(game, 200, 200);
  s.buy_price_of(GoodKind::Rifles) = draw(game, 200, 200);
  s.buy_price_of(GoodKind::MachineGuns) = draw(game, 200, 200);
  // Drawn independently of the purchase prices above: a weapon bought at 200 may sell at 349, one
  // bought at 399 at 150.
  s.sell_price_of(GoodKind::Pistols) = draw(game, 200, 150);
  s.sell_price_of(GoodKind::Rifles) = draw(game, 200, 150);
  s.sell_price_of(GoodKind::MachineGuns) = draw(game, 200, 150);
}

}  // namespace quelmoth

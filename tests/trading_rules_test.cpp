// The numbers of buying, selling and production: each limit and each change
// on a state, with every 16-bit wrap of money, stock and materials.

#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "model/trading.h"
#include "tests/support/example_game.h"
#include "tests/support/trade_fixture.h"

namespace quelmoth::testing {
namespace {

using Stock = std::array<std::int16_t, kGoodCount>;  // pistols, rifles, machine guns, elerium 115, metal

enum class Rule { Buy, Sell, Produce };

// One trade of one entry on the example state, with the money, the stock
// and the entry's price of the row. Every quantity is one that the screen
// accepts, not above the limit.
struct TradeCase {
  const char* what;
  Rule rule;
  std::size_t entry;          // the good bought, or the weapon sold or made
  std::int16_t money, price;  // the purchase or sale price of the entry; production has none
  Stock stock;
  std::int16_t limit, quantity;
  std::int16_t money_after;
  Stock stock_after;
};
void PrintTo(const TradeCase& c, std::ostream* os) { *os << c.what; }

std::int16_t limit_of(const TradeCase& c, const GameState& s) {
  switch (c.rule) {
    case Rule::Buy: return buy_limit(s, static_cast<GoodKind>(c.entry));
    case Rule::Sell: return sell_limit(s, static_cast<Weapon>(c.entry));
    case Rule::Produce: return production_limit(s, static_cast<Weapon>(c.entry));
  }
  return 0;
}

GameState after_trade(const TradeCase& c, const GameState& s) {
  switch (c.rule) {
    case Rule::Buy: return buy(s, static_cast<GoodKind>(c.entry), c.quantity);
    case Rule::Sell: return sell(s, static_cast<Weapon>(c.entry), c.quantity);
    case Rule::Produce: return produce(s, static_cast<Weapon>(c.entry), c.quantity);
  }
  return s;
}

class TradingRuleTest : public ::testing::TestWithParam<TradeCase> {};

TEST_P(TradingRuleTest, LimitAndChange) {
  const TradeCase& c = GetParam();
  GameState before = example_state();  // its fields all differ
  before.money = c.money;
  before.stock = c.stock;
  if (c.rule == Rule::Buy) before.buy_price[c.entry] = c.price;
  if (c.rule == Rule::Sell) before.sell_price[c.entry] = c.price;

  EXPECT_EQ(limit_of(c, before), c.limit);
  const GameState after = after_trade(c, before);
  EXPECT_EQ(after.money, c.money_after);
  EXPECT_EQ(after.stock, c.stock_after);
  GameState expected = before;
  expected.money = c.money_after;
  expected.stock = c.stock_after;
  EXPECT_EQ(after, expected) << "the date and the prices stay as they were";
}

constexpr std::size_t kPistols = 0, kRifles = 1, kMachineGuns = 2, kElerium = 3, kMetal = 4;
constexpr Stock kStock = {3, 4, 0, 12, 40};

INSTANTIATE_TEST_SUITE_P(
    Buying, TradingRuleTest,
    ::testing::Values(
        TradeCase{"1500 at 250: six", Rule::Buy, kPistols, 1500, 250, kStock, 6, 6, 0, {9, 4, 0, 12, 40}},
        TradeCase{"199 at 200: the remainder dropped", Rule::Buy, kPistols, 199, 200, kStock, 0, 0, 199, kStock},
        // -450 / 200 truncates toward zero: -2, not -3.
        TradeCase{"-450 at 200: -2", Rule::Buy, kPistols, -450, 200, kStock, -2, -2, -50, {1, 4, 0, 12, 40}},
        TradeCase{"-450 at 200: -3", Rule::Buy, kPistols, -450, 200, kStock, -2, -3, 150, {0, 4, 0, 12, 40}},
        TradeCase{"a negative purchase sells back", Rule::Buy, kPistols, 100, 300, kStock, 0, -5, 1600,
                  {-2, 4, 0, 12, 40}},
        // Prices from a loaded file may be negative: 1000 / -300 is -3.
        TradeCase{"a negative price", Rule::Buy, kRifles, 1000, -300, kStock, -3, -3, 100, {3, 1, 0, 12, 40}},
        TradeCase{"negative money at a negative price", Rule::Buy, kRifles, -1000, -300, kStock, 3, 3, -100,
                  {3, 7, 0, 12, 40}},
        // Goods that cost nothing: the largest quantity there is, whatever the money.
        TradeCase{"price 0", Rule::Buy, kPistols, 1500, 0, kStock, 32767, 32767, 1500, {-32766, 4, 0, 12, 40}},
        TradeCase{"price 0, money -32768, quantity -32768", Rule::Buy, kPistols, -32768, 0, kStock, 32767, -32768,
                  -32768, {-32765, 4, 0, 12, 40}},
        // -32768 / -1 is 32768, which wraps; so does the product -32768 * -1.
        TradeCase{"-32768 at -1", Rule::Buy, kPistols, -32768, -1, kStock, -32768, -32768, 0,
                  {-32765, 4, 0, 12, 40}},
        TradeCase{"-32767 at -1 fits", Rule::Buy, kPistols, -32767, -1, kStock, 32767, 1, -32766,
                  {4, 4, 0, 12, 40}},
        // -200 * 200 = -40000 keeps its low 16 bits, 25536, before it is subtracted.
        TradeCase{"the product wraps", Rule::Buy, kPistols, -450, 200, kStock, -2, -200, -25986,
                  {-197, 4, 0, 12, 40}},
        TradeCase{"money wraps above 32767", Rule::Buy, kPistols, 32000, 200, kStock, 160, -10, -31536,
                  {-7, 4, 0, 12, 40}},
        TradeCase{"stock wraps", Rule::Buy, kPistols, 1000, 200, {32767, 4, 0, 12, 40}, 5, 1, 800,
                  {-32768, 4, 0, 12, 40}},
        TradeCase{"elerium at its own price", Rule::Buy, kElerium, 100, 33, kStock, 3, 3, 1, {3, 4, 0, 15, 40}},
        TradeCase{"metal at its own price", Rule::Buy, kMetal, 100, 41, kStock, 2, 2, 18, {3, 4, 0, 12, 42}}),
    [](const auto& info) { return case_name(info.param.what, info.index); });

INSTANTIATE_TEST_SUITE_P(
    Selling, TradingRuleTest,
    ::testing::Values(
        TradeCase{"four rifles at 300", Rule::Sell, kRifles, 1000, 300, kStock, 4, 4, 2200, {3, 0, 0, 12, 40}},
        TradeCase{"no machine guns", Rule::Sell, kMachineGuns, 1000, 160, kStock, 0, 0, 1000, kStock},
        TradeCase{"a negative stock", Rule::Sell, kRifles, 1000, 300, {3, -3, 0, 12, 40}, -3, -3, 100,
                  {3, 0, 0, 12, 40}},
        TradeCase{"a negative sale buys back", Rule::Sell, kRifles, 1000, 300, kStock, 4, -2, 400,
                  {3, 6, 0, 12, 40}},
        TradeCase{"a negative price", Rule::Sell, kPistols, 1000, -50, kStock, 3, 3, 850, {0, 4, 0, 12, 40}},
        TradeCase{"money wraps above 32767", Rule::Sell, kPistols, 32767, 1, kStock, 3, 1, -32768,
                  {2, 4, 0, 12, 40}},
        // 200 * 300 = 60000 keeps its low 16 bits, -5536, before it is added.
        TradeCase{"the product wraps", Rule::Sell, kRifles, 1000, 300, {3, 200, 0, 12, 40}, 200, 200, -4536,
                  {3, 0, 0, 12, 40}},
        // -32768 * 300 is a multiple of 65536: its low 16 bits are 0.
        TradeCase{"stock -32768", Rule::Sell, kRifles, 1000, 300, {3, -32768, 0, 12, 40}, -32768, -32768, 1000,
                  {3, 0, 0, 12, 40}},
        TradeCase{"stock wraps", Rule::Sell, kRifles, 1000, 300, {3, 32767, 0, 12, 40}, 32767, -1, 700,
                  {3, -32768, 0, 12, 40}}),
    [](const auto& info) { return case_name(info.param.what, info.index); });

INSTANTIATE_TEST_SUITE_P(
    Production, TradingRuleTest,
    ::testing::Values(
        TradeCase{"12 and 40: two pistols", Rule::Produce, kPistols, 1500, 0, kStock, 2, 2, 1500,
                  {5, 4, 0, 2, 30}},
        TradeCase{"metal the scarcer", Rule::Produce, kRifles, 1500, 0, {3, 4, 0, 100, 29}, 2, 2, 1500,
                  {3, 6, 0, 80, 9}},
        TradeCase{"29 and 29", Rule::Produce, kRifles, 1500, 0, {3, 4, 0, 29, 29}, 2, 2, 1500, {3, 6, 0, 9, 9}},
        TradeCase{"44 and 100: two machine guns", Rule::Produce, kMachineGuns, 1500, 0, {3, 4, 0, 44, 100}, 2, 2,
                  1500, {3, 4, 2, 14, 70}},
        TradeCase{"too little", Rule::Produce, kMachineGuns, 1500, 0, {3, 4, 0, 14, 100}, 0, 0, 1500,
                  {3, 4, 0, 14, 100}},
        TradeCase{"backwards", Rule::Produce, kPistols, 1500, 0, kStock, 2, -2, 1500, {1, 4, 0, 22, 50}},
        // -7 / 5 truncates toward zero: -1, not -2.
        TradeCase{"negative elerium", Rule::Produce, kPistols, 1500, 0, {3, 4, 0, -7, 3}, -1, -1, 1500,
                  {2, 4, 0, -2, 8}},
        TradeCase{"both materials -32768", Rule::Produce, kPistols, 1500, 0, {3, 4, 0, -32768, -32768}, -6553,
                  -6553, 1500, {-6550, 4, 0, -3, -3}},
        // -3000 * 15 = -45000 keeps its low 16 bits, 20536, so the materials fall.
        TradeCase{"the materials' share wraps", Rule::Produce, kMachineGuns, 1500, 0, {3, 4, 0, 10, 20}, 0, -3000,
                  1500, {3, 4, -3000, -20526, -20516}},
        // -32768 * 5 = -163840 keeps its low 16 bits, -32768.
        TradeCase{"quantity -32768", Rule::Produce, kPistols, 1500, 0, kStock, 2, -32768, 1500,
                  {-32765, 4, 0, -32756, -32728}},
        TradeCase{"the materials wrap above 32767", Rule::Produce, kPistols, 1500, 0, {3, 4, 0, 32767, 32767},
                  6553, -1, 1500, {2, 4, 0, -32764, -32764}},
        TradeCase{"the weapon's stock wraps", Rule::Produce, kPistols, 1500, 0, {32767, 4, 0, 12, 40}, 2, 1, 1500,
                  {-32768, 4, 0, 7, 35}}),
    [](const auto& info) { return case_name(info.param.what, info.index); });

}  // namespace
}  // namespace quelmoth::testing

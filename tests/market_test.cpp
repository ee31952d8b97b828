// New game, the day's prices and the calendar.

#include <gtest/gtest.h>

#include "play/day_steps.h"
#include "tests/support/game_fixture.h"

namespace quelmoth::testing {
namespace {

// Checks new_game, roll_prices, advance_day and show_date by the state they leave and the text
// they put on the console, which the constructor opens first. Tests steer the draws through the
// fixture's random, by a script of values or one fallback, and random.draws records the bounds
// asked for. One test uses ClockSeededRandom instead.
class MarketTest : public GameFixture {
 protected:
  MarketTest() { console.open_console(); }
};

TEST_F(MarketTest, NewGameDrawsInItsFixedOrder) {
  random.script = {1499, 4, 3, 2, 9, 0,  // money, three weapons, two materials
                   29, 0, 199, 0, 1, 199, 0, 100};
  new_game(game);
  // The reseed is logged as bound 0 and uses up no scripted value, so 15 entries stand against 14
  // values.
  const std::vector<std::uint16_t> bounds = {0, 1500, 5, 5, 5, 10, 10,
                                             30, 30, 200, 200, 200, 200, 200, 200};
  EXPECT_EQ(random.draws, bounds) << "the reseed first, then money, stock, prices";
  EXPECT_EQ(state.day, 1);
  EXPECT_EQ(state.month, 1);
  EXPECT_EQ(state.year, 2003);
  // 500 plus the draw of 1499.
  EXPECT_EQ(state.money, 1999);
  // Weapons take their draw as it is; materials add 5, so 9 gives 14 and 0 gives 5.
  EXPECT_EQ(state.stock, (std::array<std::int16_t, 5>{4, 3, 2, 14, 5}));
  EXPECT_EQ(state.buy_price, (std::array<std::int16_t, 5>{399, 200, 201, 49, 20}))
      << "the materials' prices are drawn first";
  // All three buying prices are drawn before the selling ones: 150 plus 199, 0 and 100.
  EXPECT_EQ(state.sell_price, (std::array<std::int16_t, 3>{349, 150, 250}));
  EXPECT_EQ(screen_text(65, 1, 13), "Дата:1.1.2003");
}

TEST_F(MarketTest, PricesStayInTheirRanges) {
  for (std::uint16_t v : {std::uint16_t{0}, std::uint16_t{65535}}) {
    random.fallback = v;  // the draws' extremes: 0 and n - 1
    roll_prices(game);
    for (std::size_t g = 3; g < 5; ++g) {
      EXPECT_GE(state.buy_price[g], 20);
      EXPECT_LE(state.buy_price[g], 49);
    }
    for (std::size_t w = 0; w < 3; ++w) {
      EXPECT_GE(state.buy_price[w], 200);
      EXPECT_LE(state.buy_price[w], 399);
      EXPECT_GE(state.sell_price[w], 150);
      EXPECT_LE(state.sell_price[w], 349);
    }
  }
}

TEST_F(MarketTest, RealGeneratorStaysInRange) {
  ClockSeededRandom real;
  real.reseed_from_clock();
  // Catches a generator that stays below 5 but never reaches 4.
  bool saw_top = false;
  for (int i = 0; i < 20000; ++i) {
    std::uint16_t v = real.random_below(5);
    ASSERT_LT(v, 5);
    saw_top |= v == 4;
  }
  EXPECT_TRUE(saw_top);
}

TEST_F(MarketTest, CalendarHas31DayMonthsAndNoLeapYears) {
  struct Case {
    int steps;
    std::string date;
  };
  // Day 1 counts as step 0, so 371 steps end on 31 December.
  const Case cases[] = {{30, "31.1.2003"}, {31, "1.2.2003"}, {31 + 30, "31.2.2003"},
                        {12 * 31 - 1, "31.12.2003"}, {12 * 31, "1.1.2004"}};
  for (const Case& c : cases) {
    state.day = 1;
    state.month = 1;
    state.year = 2003;
    // Keeps a date drawn by the previous case from passing for this one's.
    console.clear_screen();
    for (int i = 0; i < c.steps; ++i) advance_day(game);
    EXPECT_EQ(screen_text(65, 1, 5 + static_cast<int>(c.date.size())), "Дата:" + c.date)
        << c.steps << " steps";
  }
}

TEST_F(MarketTest, ShowDateLeavesCursorBehindYearInWhite) {
  state = GameState{};
  state.day = 31;
  state.month = 12;
  state.year = 2003;
  show_date(game);
  EXPECT_EQ(cursor(), (Position{80, 1})) << "15 characters from column 65";
  EXPECT_EQ(attr_at(65, 1), 15);
}

}  // namespace
}  // namespace quelmoth::testing

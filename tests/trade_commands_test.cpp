// The b, s and p commands of the main screen: what each costs in days and
// prices, with a deal and with Esc.

#include <gtest/gtest.h>

#include "play/command_loop.h"
#include "play/main_screen.h"
#include "tests/support/main_screen_title.h"
#include "tests/support/trade_fixture.h"

namespace quelmoth::testing {
namespace {

// Drives the command loop with scripted keys and checks the game state, the random draws, the
// tones and the screen text after it. The fixture supplies the state and the fake devices, and a
// fixed draw makes the new prices predictable. Deals are expected at the old prices, with the new
// ones in place afterwards.
class TradeCommandTest : public TradeFixture {
 protected:
  TradeCommandTest() {
    random.fallback = 7;  // every new price: 27, 27, 207, 207, 207, 157, 157, 157
  }
  // Queues the keys before the loop starts, so the string must hold each key the command will ask
  // for.
  bool loop(std::string_view keys) {
    type(keys);
    return run([&] { run_command_loop(game); });
  }
};

TEST_F(TradeCommandTest, EscOnTheScreenStillCostsWhatTheCommandCosts) {
  const struct {
    const char* keys;
    std::int16_t day_after;
  } commands[] = {{"b\x1b", 2}, {"s\x1b", 2}, {"p\x1b", 1}};
  for (const auto& c : commands) {
    SCOPED_TRACE(c.keys);
    // The three commands share one fixture, so day, prices and recorded draws are reset; otherwise
    // the second pass would start on day 2 with 16 draws.
    state.day = 1;
    state.buy_price = {250, 310, 207, 33, 41};
    random.draws.clear();
    GameState before = state;
    int tones_before = tones();

    EXPECT_FALSE(loop(c.keys));

    EXPECT_EQ(tones() - tones_before, 1);
    EXPECT_EQ(state.day, c.day_after);
    EXPECT_EQ(random.draws.size(), 8u) << "all eight prices drawn again";
    // In goods order: three weapons, then elerium and metal, although the two 27s are drawn first.
    EXPECT_EQ(state.buy_price, (std::array<std::int16_t, 5>{207, 207, 207, 27, 27}));
    EXPECT_EQ(state.money, before.money);
    EXPECT_EQ(state.stock, before.stock);
    EXPECT_EQ(row_trimmed(1).substr(0, kMainScreenTitle.size()), kMainScreenTitle) << "the main screen again";
    EXPECT_EQ(screen_text(65, 1, 13), std::string("Дата:") + std::to_string(c.day_after) + ".1.2003");
  }
}

TEST_F(TradeCommandTest, PurchaseAtTodaysPriceThenTheNextDay) {
  EXPECT_FALSE(loop("b12\r"));
  EXPECT_EQ(state.stock[0], 5);
  EXPECT_EQ(state.money, 1500 - 2 * 250) << "paid at the price before the new draw";
  EXPECT_EQ(state.day, 2);
  EXPECT_EQ(screen_text(45, 19, 11), "Пистолеты:5");
  EXPECT_EQ(screen_text(45, 1, 11), "Деньги:1000");
  EXPECT_EQ(screen_text(45, 7, 13), "Пистолеты:207") << "the new prices on show";
}

TEST_F(TradeCommandTest, SaleThenTheNextDay) {
  EXPECT_FALSE(loop("s24\r"));
  EXPECT_EQ(state.stock[1], 0);
  // At the newly drawn price of 157 the money would be 2128, not 2696.
  EXPECT_EQ(state.money, 1500 + 4 * 299);
  EXPECT_EQ(state.day, 2);
}

TEST_F(TradeCommandTest, ProductionTakesNoDay) {
  EXPECT_FALSE(loop("p12\r"));
  // Two pistols take 5 elerium and 5 metal each: 12 becomes 2 and 40 becomes 30.
  EXPECT_EQ(state.stock, (std::array<std::int16_t, 5>{5, 4, 0, 2, 30}));
  EXPECT_EQ(state.day, 1);
  EXPECT_EQ(random.draws.size(), 8u);
  EXPECT_EQ(screen_text(60, 21, 13), "Элериум 115:2");
}

TEST_F(TradeCommandTest, RefusalThenEscReturnsToTheMainScreen) {
  GameState before = state;
  // Nine pistols at 250 cost 2250, more than the 1500 in hand.
  EXPECT_FALSE(loop("b19\r\r\x1b"));
  EXPECT_EQ(tones(), 2) << "the command's tone and the choice's";
  EXPECT_EQ(state.stock, before.stock);
  EXPECT_EQ(state.money, before.money);
  EXPECT_EQ(state.day, 2);
}

}  // namespace
}  // namespace quelmoth::testing

// The sell screen: limits from the stock, sales, refusals, its texts.
// The rule's numbers and their 16-bit wraps: trading_rules_test.cpp.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/trade_fixture.h"

namespace quelmoth::testing {
namespace {

// Both the refused sales and the test of each weapon expect this one text. It is 43 characters
// long, which is why the cursor waits in column 44.
constexpr const char* kRefused = "Вы не можете продать столько единиц оружия!";

// The two _after fields are read only when `accepted` is true. Refused rows carry 0 there.
struct RifleSale {
  const char* what;
  std::int16_t money, price, stock;
  const char* typed;
  const char* limit_line;
  bool accepted;
  std::int16_t money_after, stock_after;
};
// GoogleTest finds this by the argument's type and prints the description in place of the raw
// bytes of the struct.
void PrintTo(const RifleSale& c, std::ostream* os) { *os << c.what; }

class RifleSaleTest : public TradeFixture, public ::testing::WithParamInterface<RifleSale> {};

TEST_P(RifleSaleTest, LimitLineThenSaleOrRefusal) {
  const RifleSale& p = GetParam();
  state.money = p.money;
  // Index 1 belongs to the weapon that key 2 picks: keys count from 1, the arrays from 0.
  state.sell_price[1] = p.price;
  state.stock[1] = p.stock;
  GameState before = state;

  // No Enter is typed for a message, so a refusal is caught while it still waits and `returned` is
  // false.
  bool returned = selling(std::string("2") + p.typed + "\r");

  EXPECT_EQ(row_trimmed(9), p.limit_line);
  EXPECT_EQ(row_trimmed(10), std::string("Сколько продаем:") + p.typed);
  if (p.accepted) {
    EXPECT_TRUE(returned);
    EXPECT_EQ(state.money, p.money_after);
    EXPECT_EQ(state.stock[1], p.stock_after);
    EXPECT_EQ(row_trimmed(12), "");
    // The two fields that a sale may change are taken over, so the comparison at the end covers
    // all the others. After a refusal nothing is taken over and the whole state must be as before.
    before.money = state.money;
    before.stock[1] = state.stock[1];
  } else {
    EXPECT_FALSE(returned) << "waits for the acknowledgement";
    EXPECT_EQ(row_trimmed(11), "");
    EXPECT_EQ(row_trimmed(12), kRefused);
    EXPECT_EQ(cursor(), (Position{44, 12}));
  }
  EXPECT_EQ(state, before) << "nothing else changes";
}

// A sale passes when the amount is not above the stock. Four at 300 bring 1000 + 1200 = 2200.
// Minus two costs 600 and raises the stock from 4 to 6. With a stock of -3, selling -3 passes and
// ends at 0, but -2 is above -3 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RifleSaleTest,
    ::testing::Values(
        RifleSale{"four at 300: all four", 1000, 300, 4, "4", "Вы можете продать 4 ружей.", true, 2200, 0},
        RifleSale{"four at 300: five", 1000, 300, 4, "5", "Вы можете продать 4 ружей.", false, 0, 0},
        RifleSale{"none: zero", 1000, 300, 0, "0", "Вы можете продать 0 ружей.", true, 1000, 0},
        RifleSale{"none: one", 1000, 300, 0, "1", "Вы можете продать 0 ружей.", false, 0, 0},
        RifleSale{"negative sale buys back", 1000, 300, 4, "-2", "Вы можете продать 4 ружей.", true, 400, 6},
        RifleSale{"negative stock: -3", 1000, 300, -3, "-3", "Вы можете продать -3 ружей.", true, 100, 0},
        RifleSale{"negative stock: -2", 1000, 300, -3, "-2", "Вы можете продать -3 ружей.", false, 0, 0}),
    [](const auto& info) { return case_name(info.param.what, info.index); });

using SellTextsTest = TradeFixture;

TEST_F(SellTextsTest, EachWeaponWritesItsUnitTextAndTheSharedFailure) {
  const std::pair<char, const char*> entries[] = {
      {'1', "Вы можете продать 0 пистолетов."},
      {'2', "Вы можете продать 0 ружей."},
      {'3', "Вы можете продать 0 пулемётов."},  // ё on this screen
  };
  // The three weapons are at 0 and only the two materials are in stock, so selling one unit must
  // fail for every key.
  state.stock = {0, 0, 0, 12, 40};
  for (const auto& [key, limit_line] : entries) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(selling(std::string(1, key) + "1\r"));
    EXPECT_EQ(row_trimmed(9), limit_line);
    EXPECT_EQ(row_trimmed(12), kRefused);
  }
}

TEST_F(SellTextsTest, MenuOfThreeWeapons) {
  // With no keys the screen stops at its menu, waiting for a choice.
  EXPECT_FALSE(selling(""));
  EXPECT_EQ(row_trimmed(1), "Что продаем?");
  EXPECT_EQ(row_trimmed(3), "1.Пистолеты.");
  EXPECT_EQ(row_trimmed(5), "2.Ружья.");
  EXPECT_EQ(row_trimmed(7), "3.Пулемёты.");
  for (int row = 8; row <= kRows; ++row) EXPECT_EQ(row_trimmed(row), "") << row;
  EXPECT_EQ(cursor(), (Position{1, 8}));
}

TEST_F(SellTextsTest, MaterialsCannotBeSold) {
  GameState before = state;
  // Keys 4 and 5 do nothing here, and Escape then leaves the screen.
  EXPECT_TRUE(selling("45\x1b"));
  EXPECT_EQ(state, before);
  EXPECT_EQ(tones(), 0);
}

}  // namespace
}  // namespace quelmoth::testing

// The buy screen: limits from the money, purchases, refusals, its texts.
// The rule's numbers and their 16-bit wraps: trading_rules_test.cpp.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/trade_fixture.h"

namespace quelmoth::testing {
namespace {

// Shared by the three weapons; elerium and metal have texts of their own in the table further
// down.
constexpr const char* kWeaponsRefused = "Вы не можете купить столько единиц оружия!";

// The two after-values are compared only when the purchase is accepted, so refused rows leave them
// 0.
struct PistolPurchase {
  const char* what;
  std::int16_t money, price, stock;
  const char* typed;
  const char* limit_line;
  bool accepted;
  std::int16_t money_after, stock_after;
};
void PrintTo(const PistolPurchase& c, std::ostream* os) { *os << c.what; }

class PistolPurchaseTest : public TradeFixture, public ::testing::WithParamInterface<PistolPurchase> {};

TEST_P(PistolPurchaseTest, LimitLineThenPurchaseOrRefusal) {
  const PistolPurchase& p = GetParam();
  state.money = p.money;
  state.buy_price[0] = p.price;
  state.stock[0] = p.stock;
  // Copied after the setup, so that later comparisons show only what the screen itself changed.
  GameState before = state;

  // The 1 picks the pistols in the menu; the quantity and Enter answer the question after it.
  bool returned = buying(std::string("1") + p.typed + "\r");

  EXPECT_EQ(row_trimmed(13), p.limit_line);
  EXPECT_EQ(row_trimmed(14), std::string("Сколько покупаем:") + p.typed);
  if (p.accepted) {
    EXPECT_TRUE(returned) << "an accepted quantity ends the screen at once";
    EXPECT_EQ(state.money, p.money_after);
    EXPECT_EQ(state.stock[0], p.stock_after);
    EXPECT_EQ(row_trimmed(16), "") << "no confirmation";
  } else {
    EXPECT_FALSE(returned) << "waits for the acknowledgement";
    EXPECT_EQ(row_trimmed(15), "");
    EXPECT_EQ(row_trimmed(16), kWeaponsRefused);
    // The refusal is 42 characters long from column 1, which leaves the cursor in column 43.
    EXPECT_EQ(cursor(), (Position{43, 16})) << "the acknowledgement echoes behind the text";
    EXPECT_EQ(state, before);
  }
  // The two fields a purchase may touch are copied over, so one comparison covers all the others.
  before.money = state.money;
  before.stock[0] = state.stock[0];
  EXPECT_EQ(state, before) << "nothing else changes";
}

// A quantity passes when it is not above the limit, whatever its sign. With a limit of -2 even 0
// is too many, while -2 passes: money goes from -450 to -50 and stock from 3 to 1. At price 300 a
// purchase of -5 turns money 100 into 1600 and stock 3 into -2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PistolPurchaseTest,
    ::testing::Values(
        PistolPurchase{"1500 at 250: all six", 1500, 250, 3, "6", "Вы можете купить 6 пистолетов.", true, 0, 9},
        PistolPurchase{"1500 at 250: seven", 1500, 250, 3, "7", "Вы можете купить 6 пистолетов.", false, 0, 0},
        PistolPurchase{"199 at 200: none", 199, 200, 3, "0", "Вы можете купить 0 пистолетов.", true, 199, 3},
        PistolPurchase{"199 at 200: one", 199, 200, 3, "1", "Вы можете купить 0 пистолетов.", false, 0, 0},
        // Truncation toward zero: -450 / 200 is -2, not -3.
        PistolPurchase{"-450 at 200: 0", -450, 200, 3, "0", "Вы можете купить -2 пистолетов.", false, 0, 0},
        PistolPurchase{"-450 at 200: -1", -450, 200, 3, "-1", "Вы можете купить -2 пистолетов.", false, 0, 0},
        PistolPurchase{"-450 at 200: -2", -450, 200, 3, "-2", "Вы можете купить -2 пистолетов.", true, -50, 1},
        PistolPurchase{"negative purchase", 100, 300, 3, "-5", "Вы можете купить 0 пистолетов.", true, 1600, -2}),
    [](const auto& info) { return case_name(info.param.what, info.index); });

struct EntryTexts {
  char key;
  const char* limit_line;
  const char* failure;
};

using BuyTextsTest = TradeFixture;

TEST_F(BuyTextsTest, EachEntryWritesItsOwnUnitAndFailureText) {
  const EntryTexts entries[] = {
      {'1', "Вы можете купить 0 пистолетов.", kWeaponsRefused},
      {'2', "Вы можете купить 0 ружей.", kWeaponsRefused},
      {'3', "Вы можете купить 0 пулеметов.", kWeaponsRefused},  // е, not ё, on this screen
      {'4', "Вы можете купить 0 ед. элериума 115.", "Вы не можете купить столько единиц элериума 115!"},
      {'5', "Вы можете купить 0 ед. металла.", "Вы не можете купить столько единиц металла!"},
  };
  // One short of every price: each limit is 0 and a quantity of 1 is refused at each entry.
  // Refusals leave the state alone, so the same money serves the whole loop.
  state.money = 99;
  state.buy_price = {100, 100, 100, 100, 100};
  for (const EntryTexts& e : entries) {
    SCOPED_TRACE(e.key);
    EXPECT_FALSE(buying(std::string(1, e.key) + "1\r"));
    EXPECT_EQ(row_trimmed(13), e.limit_line);
    EXPECT_EQ(row_trimmed(16), e.failure);
    for (int row : {13, 14, 16}) EXPECT_EQ(attr_at(1, row), 15) << "row " << row;
  }
}

TEST_F(BuyTextsTest, MenuOfFiveGoods) {
  // With no keys the screen stops at its menu, which can then be examined as the player first sees
  // it.
  EXPECT_FALSE(buying(""));
  EXPECT_EQ(row_trimmed(1), "Что покупаем?");
  const char* entries[] = {"1.Пистолеты.", "2.Ружья.", "3.Пулемёты.", "4.Элериум 115.", "5.Металл."};
  // Entry k stands on row 2k+1, so the five take rows 3 to 11 with a blank row above each.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(row_trimmed(2 * k + 1), entries[k - 1]);
    EXPECT_EQ(attr_at(1, 2 * k + 1), 4) << "number in red";
    EXPECT_EQ(attr_at(2, 2 * k + 1), 4);
    EXPECT_EQ(attr_at(3, 2 * k + 1), 14) << "label in yellow";
    EXPECT_EQ(row_trimmed(2 * k), "");
  }
  EXPECT_EQ(attr_at(1, 1), 4);
  EXPECT_EQ(row_trimmed(12), "");
  EXPECT_EQ(cursor(), (Position{1, 12})) << "where the menu waits";
}

TEST_F(BuyTextsTest, MaterialsAreBoughtAtTheirOwnPrice) {
  state.money = 100;
  // The prices all differ, so a price taken from another good shows: metal at 41 gives a limit of
  // 100 / 41 = 2, but elerium's 33 would give 3.
  state.buy_price = {250, 310, 207, 33, 41};
  // Two answers, not fifty-two: 5 picks the metal and 2 is the quantity.
  EXPECT_TRUE(buying("52\r"));
  EXPECT_EQ(row_trimmed(13), "Вы можете купить 2 ед. металла.");
  EXPECT_EQ(state.stock, (std::array<std::int16_t, 5>{3, 4, 0, 12, 42}));
  EXPECT_EQ(state.money, 100 - 2 * 41);
}

}  // namespace
}  // namespace quelmoth::testing

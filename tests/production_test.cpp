// The production screen: the recipes, the scarcer material's limit, runs
// forwards and backwards. The rule's numbers and their 16-bit wraps:
// trading_rules_test.cpp.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "tests/support/trade_fixture.h"

namespace quelmoth::testing {
namespace {

using Stock = std::array<std::int16_t, 5>;

// One quantity typed at one weapon's prompt. The limit line depends on the stock alone, so an
// accepted and a refused quantity from the same stock share it. A refused case leaves stock_after
// empty, and it is never read.
struct ProductionRun {
  const char* what;
  char key;
  std::int16_t elerium, metal;
  const char* typed;
  const char* limit_line;
  bool accepted;
  Stock stock_after;  // when accepted; pistols, rifles, machine guns start at 3, 4, 0
};
// GoogleTest finds this by argument-dependent lookup and prints a failing case by its words rather
// than as raw bytes.
void PrintTo(const ProductionRun& c, std::ostream* os) { *os << c.what; }

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class ProductionRunTest : public TradeFixture, public ::testing::WithParamInterface<ProductionRun> {};

TEST_P(ProductionRunTest, LimitLineThenRunOrRefusal) {
  const ProductionRun& p = GetParam();
  state.stock = {3, 4, 0, p.elerium, p.metal};
  GameState before = state;

  // The keys end with the Enter after the quantity. An accepted run needs no more and returns; a
  // refusal still wants an Enter, finds none and gives false.
  bool returned = production(std::string(1, p.key) + p.typed + "\r");

  EXPECT_EQ(row_trimmed(13), p.limit_line);
  EXPECT_EQ(row_trimmed(14), std::string("Сколько производим:") + p.typed);
  if (p.accepted) {
    EXPECT_TRUE(returned);
    EXPECT_EQ(state.stock, p.stock_after);
    // The stock was checked just above, so it is levelled here and the last comparison covers all
    // other state. After a refusal it is not levelled, so there the stock must be unchanged too.
    before.stock = state.stock;
  } else {
    EXPECT_FALSE(returned) << "waits for the acknowledgement";
    EXPECT_EQ(row_trimmed(15), "");
  }
  EXPECT_EQ(state, before) << "money and prices take no part";
}

// The limit is the scarcer material divided by the units one weapon takes: 44 elerium and 100
// metal at 15 each allow 2 machine guns, leaving 14 and 70. A negative quantity gives material
// back: -2 pistols at 5 each turn 12 and 40 into 22 and 50. With a limit of -1 even 0 is too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductionRunTest,
    ::testing::Values(
        ProductionRun{"12 and 40: two pistols", '1', 12, 40, "2", "Вы можете произвести 2 пистолетов.", true,
                      {5, 4, 0, 2, 30}},
        ProductionRun{"12 and 40: three", '1', 12, 40, "3", "Вы можете произвести 2 пистолетов.", false, {}},
        ProductionRun{"29 and 29: two rifles", '2', 29, 29, "2", "Вы можете произвести 2 ружей.", true,
                      {3, 6, 0, 9, 9}},
        ProductionRun{"metal the scarcer", '2', 100, 29, "2", "Вы можете произвести 2 ружей.", true,
                      {3, 6, 0, 80, 9}},
        ProductionRun{"44 and 100: three machine guns", '3', 44, 100, "3", "Вы можете произвести 2 пулемётов.", false,
                      {}},
        ProductionRun{"44 and 100: two", '3', 44, 100, "2", "Вы можете произвести 2 пулемётов.", true,
                      {3, 4, 2, 14, 70}},
        ProductionRun{"too little: zero", '3', 14, 100, "0", "Вы можете произвести 0 пулемётов.", true,
                      {3, 4, 0, 14, 100}},
        ProductionRun{"backwards", '1', 12, 40, "-2", "Вы можете произвести 2 пистолетов.", true, {1, 4, 0, 22, 50}},
        // -7 / 5 truncates to -1, not -2.
        ProductionRun{"negative elerium: -1", '1', -7, 3, "-1", "Вы можете произвести -1 пистолетов.", true,
                      {2, 4, 0, -2, 8}},
        ProductionRun{"negative elerium: 0", '1', -7, 3, "0", "Вы можете произвести -1 пистолетов.", false, {}}),
    [](const auto& info) { return case_name(info.param.what, info.index); });

struct Recipe {
  char key;
  std::array<const char*, 3> preamble;
  const char* failure;
};

using ProductionTextsTest = TradeFixture;

TEST_F(ProductionTextsTest, PreambleLimitPromptAndFailureInTheirRows) {
  const Recipe recipes[] = {
      {'1', {"Для производства 1 пистолета, вам нужно:", "5 ед. элериума 115.", "5 ед. металла."},
       "Вы не можете произвести столько пистолетов!"},
      {'2', {"Для производства 1 ружья, вам нужно:", "10 ед. элериума 115.", "10 ед. металла."},
       "Вы не можете произвести столько ружей!"},
      {'3', {"Для производства 1 пулемета, вам нужно:", "15 ед. элериума 115.", "15 ед. металла."},
       "Вы не можете произвести столько пулемётов!"},
  };
  // With no elerium and no metal each limit is 0, so typing 1 is refused for every weapon.
  state.stock = {3, 4, 0, 0, 0};
  for (const Recipe& r : recipes) {
    SCOPED_TRACE(r.key);
    GameState before = state;
    // No second Enter is typed, so the refusal is still on the screen for the checks below.
    EXPECT_FALSE(production(std::string(1, r.key) + "1\r"));
    EXPECT_EQ(row_trimmed(8), "");
    for (int line = 0; line < 3; ++line) EXPECT_EQ(row_trimmed(9 + line), r.preamble[line]);
    EXPECT_EQ(row_trimmed(12), "");
    // The prompt takes 19 columns, which puts the typed digit in the 20th.
    EXPECT_EQ(screen_text(1, 14, 20), "Сколько производим:1") << "the echo from column 20";
    EXPECT_EQ(row_trimmed(15), "");
    EXPECT_EQ(row_trimmed(16), r.failure);
    for (int row : {9, 10, 11, 13, 14, 16}) EXPECT_EQ(attr_at(1, row), 15) << "row " << row;
    EXPECT_EQ(state, before);
  }
}

TEST_F(ProductionTextsTest, MenuOfThreeWeapons) {
  // Without a key the menu stays up, waiting, with the cursor on the row under its last entry.
  EXPECT_FALSE(production(""));
  EXPECT_EQ(row_trimmed(1), "Что производим?");
  EXPECT_EQ(row_trimmed(3), "1.Пистолеты.");
  EXPECT_EQ(row_trimmed(5), "2.Ружья.");
  EXPECT_EQ(row_trimmed(7), "3.Пулемёты.");
  EXPECT_EQ(cursor(), (Position{1, 8}));
}

}  // namespace
}  // namespace quelmoth::testing

// The buy, sell and production screens entry by entry: each menu, each
// entry's lines on their rows, the limit it shows, and what an accepted or
// a refused quantity does to the holdings. The rules' numbers and their
// 16-bit wraps: trading_rules_test.cpp; what the three screens share (keys,
// tone, skipped lines, bad typing): quantity_dialogue_test.cpp.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/trade_fixture.h"

namespace quelmoth::testing {
namespace {

using Stock = std::array<std::int16_t, kGoodCount>;  // pistols, rifles, machine guns, elerium 115, metal

// Joins the tables below: a quantity case names its screen, and screen_case and entry_of use that
// value to find the texts and rows the test expects.
enum class Screen { Buy, Sell, Produce };

// What differs from one screen to the next, so that one test body can drive all three through the
// `run` pointer.
struct ScreenCase {
  Screen screen;
  const char* name;
  void (*run)(Game&);
  const char* heading;
  const char* prompt;
  // Follows from the menu's layout: the heading on row 1, then a blank row and a line for each
  // entry, so n entries end at row 2 + 2n. Five entries give 12, three give 8.
  int menu_end_row;           // where the cursor waits under the menu
  const char* no_entry_keys;  // the digits that choose nothing
};

const ScreenCase kScreens[] = {
    {Screen::Buy, "buy", run_buying, "Что покупаем?", "Сколько покупаем:", 12, "06789"},
    {Screen::Sell, "sell", run_selling, "Что продаем?", "Сколько продаем:", 8, "04589"},  // no materials
    {Screen::Produce, "produce", run_production, "Что производим?", "Сколько производим:", 8, "04589"},
};

// One numbered entry: its menu line, the rows between the menu and the
// limit line, and the refusal written when the quantity is above the limit.
struct Entry {
  // A key alone does not identify an entry, since '1' is on all three screens; entry_of needs this
  // and `key` together.
  Screen screen;
  char key;
  const char* menu_line;
  // An empty string stands for a blank row and is checked as one. Buying has one such row, 12,
  // which puts the limit line on 13; production's five rows, 8 to 12, put it on 13 as well;
  // selling's limit line is on 9.
  std::vector<const char*> above_limit;  // from the row under the menu on
  // Expected below the prompt line with one blank row between, and only when the case is refused.
  const char* failure;
};

// Shared by the three weapon entries; elerium and metal have refusals of their own in the table.
constexpr const char* kBuyWeaponsRefused = "Вы не можете купить столько единиц оружия!";
constexpr const char* kSellRefused = "Вы не можете продать столько единиц оружия!";

// Within one screen the entries must stand in menu order: the menu test walks this table from top
// to bottom and expects each next line two rows lower.
const Entry kEntries[] = {
    {Screen::Buy, '1', "1.Пистолеты.", {""}, kBuyWeaponsRefused},
    {Screen::Buy, '2', "2.Ружья.", {""}, kBuyWeaponsRefused},
    {Screen::Buy, '3', "3.Пулемёты.", {""}, kBuyWeaponsRefused},
    {Screen::Buy, '4', "4.Элериум 115.", {""}, "Вы не можете купить столько единиц элериума 115!"},
    {Screen::Buy, '5', "5.Металл.", {""}, "Вы не можете купить столько единиц металла!"},
    {Screen::Sell, '1', "1.Пистолеты.", {""}, kSellRefused},
    {Screen::Sell, '2', "2.Ружья.", {""}, kSellRefused},
    {Screen::Sell, '3', "3.Пулемёты.", {""}, kSellRefused},
    {Screen::Produce, '1', "1.Пистолеты.",
     {"", "Для производства 1 пистолета, вам нужно:", "5 ед. элериума 115.", "5 ед. металла.", ""},
     "Вы не можете произвести столько пистолетов!"},
    {Screen::Produce, '2', "2.Ружья.",
     {"", "Для производства 1 ружья, вам нужно:", "10 ед. элериума 115.", "10 ед. металла.", ""},
     "Вы не можете произвести столько ружей!"},
    // пулемета with е in the recipe, пулемётов with ё in the refusal.
    {Screen::Produce, '3', "3.Пулемёты.",
     {"", "Для производства 1 пулемета, вам нужно:", "15 ед. элериума 115.", "15 ед. металла.", ""},
     "Вы не можете произвести столько пулемётов!"},
};

// Returns a reference into kScreens, valid for the whole run. A value with no row throws, which
// googletest reports as a failure of the test that asked.
const ScreenCase& screen_case(Screen screen) {
  for (const ScreenCase& s : kScreens)
    if (s.screen == screen) return s;
  throw std::logic_error("a screen without a case");
}

const Entry& entry_of(Screen screen, char key) {
  for (const Entry& e : kEntries)
    if (e.screen == screen && e.key == key) return e;
  throw std::logic_error("an entry not in the table");
}

// The cells a UTF-8 text takes, one per character.
int cells(std::string_view utf8) {
  int n = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted. "Вы" is four bytes, D0 92
  // D1 8B, two of them continuations, so it gives 2.
  for (char b : utf8) n += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
  return n;
}

class TradingScreenTest : public TradeFixture {
 protected:
  // True when the screen's function has returned by the time the keys are used up, false when it
  // still waits for one. Both tests judge the outcome of their keys by this.
  bool on_screen(const ScreenCase& s, const std::string& keys) { return on(s.run, keys); }
};

// Keys of no entry, then Esc: the menu alone stays, nothing sounded or changed.
TEST_F(TradingScreenTest, EachMenuListsItsEntriesAndLeavesOnEsc) {
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(s.name);
    // All three screens run in one fixture, so the state starts afresh for each, and the tones are
    // compared with their count before the run.
    state = trading_state();
    const GameState before = state;
    const int tones_before = tones();
    // Zeroed for each screen, so that the check below means one clear for this menu and not a
    // running total.
    display.clears = 0;

    // The digits come before Esc, so the menu has to pass over each of them and go on waiting. Had
    // one chosen an entry, its tone would show in the count.
    EXPECT_TRUE(on_screen(s, std::string(s.no_entry_keys) + "\x1b"));

    EXPECT_EQ(tones(), tones_before);
    EXPECT_EQ(state, before);
    EXPECT_EQ(display.clears, 1);
    EXPECT_EQ(row_trimmed(1), s.heading);
    EXPECT_EQ(attr_at(1, 1), 4) << "heading in red";
    // `row` is the blank row above the next entry. For buying the lines fall on 3, 5, 7, 9 and 11,
    // and it ends at 12, the row under the menu.
    int row = 2;
    for (const Entry& e : kEntries) {
      if (e.screen != s.screen) continue;
      EXPECT_EQ(row_trimmed(row), "") << row;
      EXPECT_EQ(row_trimmed(row + 1), e.menu_line);
      EXPECT_EQ(attr_at(1, row + 1), 4) << "number in red";
      EXPECT_EQ(attr_at(2, row + 1), 4);
      EXPECT_EQ(attr_at(3, row + 1), 14) << "label in yellow";
      row += 2;
    }
    for (; row <= kRows; ++row) EXPECT_EQ(row_trimmed(row), "") << row;
    EXPECT_EQ(cursor(), (Position{1, s.menu_end_row})) << "where the menu waits";
  }
}

// The money and the stock after an accepted quantity.
struct Holdings {
  // The resulting amounts, not the differences: six pistols at 250 take 1500 down to 0.
  std::int16_t money;
  Stock stock;
};
// Converts to an empty `after`, so a table row names the refusal in the place where the holdings
// would stand.
constexpr std::nullopt_t kRefused = std::nullopt;

// One quantity typed at one entry, on the trading state with the row's
// money, stock and the entry's price.
struct QuantityCase {
  // Used twice: PrintTo shows it in a failure, and case_name makes the test's name from it.
  const char* what;
  Screen screen;
  char key;
  // The test stores the price in buy_price or sell_price at the entry's index; the 0 of a
  // production row is never stored.
  std::int16_t money, price;  // the entry's purchase or sale price; production has none
  // Production's limit comes from the last two numbers: each is divided by the units one piece
  // needs, and the smaller result counts. For pistols from 12 and 40, 12 / 5 = 2 and 40 / 5 = 8,
  // so the limit is 2.
  Stock stock;
  // Text and not a number, since the same characters are sent as keys and expected back right
  // behind the prompt, a minus sign included.
  const char* typed;
  const char* limit_line;
  // Empty means refused, which happens when the quantity is above the limit. With -450 at 200 the
  // limit is -2, the division dropping the fraction towards zero: 0 and -1 are above it, while -2
  // passes and gives -450 + 400 = -50 and 3 - 2 = 1 pistol.
  std::optional<Holdings> after;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// QuantityCase; without it a failure would print the struct's raw bytes.
void PrintTo(const QuantityCase& c, std::ostream* os) { *os << c.what; }

class QuantityCaseTest : public TradingScreenTest, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(QuantityCaseTest, LinesOnTheirRowsThenTheChangeOrTheRefusal) {
  const QuantityCase& c = GetParam();
  const ScreenCase& s = screen_case(c.screen);
  const Entry& e = entry_of(c.screen, c.key);
  // '1' becomes 0, and the same index serves both price arrays.
  const std::size_t index = static_cast<std::size_t>(c.key - '1');
  state.money = c.money;
  state.stock = c.stock;
  if (c.screen == Screen::Buy) state.buy_price[index] = c.price;
  if (c.screen == Screen::Sell) state.sell_price[index] = c.price;
  // Copied after the case's money, stock and price are in place, so the comparison at the end
  // covers only what the screen itself did.
  const GameState before = state;

  // Enter is the last key. An accepted quantity needs nothing more, while a refusal runs out of
  // keys at the acknowledgement and so leaves its text on the screen to be read.
  const bool returned = on_screen(s, std::string(1, c.key) + c.typed + "\r");

  EXPECT_EQ(tones(), 1) << "the choice's tone";
  int row = s.menu_end_row;
  std::vector<std::string> lines(e.above_limit.begin(), e.above_limit.end());
  lines.push_back(c.limit_line);
  lines.push_back(std::string(s.prompt) + c.typed);
  if (!c.after) {
    lines.push_back("");
    lines.push_back(e.failure);
  }
  for (const std::string& line : lines) {
    EXPECT_EQ(row_trimmed(row), line) << "row " << row;
    // A blank row has no text whose colour could be checked.
    if (!line.empty()) {
      EXPECT_EQ(attr_at(1, row), 15) << "row " << row << " in white";
    }
    ++row;
  }
  for (int rest = row; rest <= kRows; ++rest) EXPECT_EQ(row_trimmed(rest), "") << "row " << rest;

  // Stays equal to `before` for a refusal. An accepted case replaces just the money and the stock,
  // so a change to any other compared field still fails.
  GameState expected = before;
  if (c.after) {
    EXPECT_TRUE(returned) << "an accepted quantity ends the screen at once, with no confirmation";
    EXPECT_EQ(state.money, c.after->money);
    EXPECT_EQ(state.stock, c.after->stock);
    expected.money = c.after->money;
    expected.stock = c.after->stock;
  } else {
    EXPECT_FALSE(returned) << "waits for the acknowledgement";
    // The loop has moved `row` past the refusal, hence row - 1; for buying that is row 16, after
    // the blank 12, the limit 13, the prompt 14 and the blank 15. The column counts cells and not
    // bytes, as each Cyrillic letter takes two bytes.
    EXPECT_EQ(cursor(), (Position{cells(e.failure) + 1, row - 1})) << "the acknowledgement echoes behind the text";
  }
  EXPECT_EQ(state, expected) << "nothing else changes";
}

// There are no machine guns here, so the cases that sell them bring a stock of their own.
constexpr Stock kStock = {3, 4, 0, 12, 40};

// Each entry at its limit and one above it on the trading state (1500, the
// prices 250 310 207 33 41 and 180 299 160), then the edges of the
// comparison: nothing, negative limits and negative quantities.
INSTANTIATE_TEST_SUITE_P(
    Entries, QuantityCaseTest,
    ::testing::Values(
        QuantityCase{"buy pistols: all six", Screen::Buy, '1', 1500, 250, kStock, "6",
                     "Вы можете купить 6 пистолетов.", Holdings{0, {9, 4, 0, 12, 40}}},
        QuantityCase{"buy pistols: seven", Screen::Buy, '1', 1500, 250, kStock, "7",
                     "Вы можете купить 6 пистолетов.", kRefused},
        QuantityCase{"buy rifles: all four", Screen::Buy, '2', 1500, 310, kStock, "4", "Вы можете купить 4 ружей.",
                     Holdings{260, {3, 8, 0, 12, 40}}},
        QuantityCase{"buy rifles: five", Screen::Buy, '2', 1500, 310, kStock, "5", "Вы можете купить 4 ружей.",
                     kRefused},
        // е, not ё, in this screen's unit text.
        QuantityCase{"buy machine guns: all seven", Screen::Buy, '3', 1500, 207, kStock, "7",
                     "Вы можете купить 7 пулеметов.", Holdings{51, {3, 4, 7, 12, 40}}},
        QuantityCase{"buy machine guns: eight", Screen::Buy, '3', 1500, 207, kStock, "8",
                     "Вы можете купить 7 пулеметов.", kRefused},
        QuantityCase{"buy elerium: all 45", Screen::Buy, '4', 1500, 33, kStock, "45",
                     "Вы можете купить 45 ед. элериума 115.", Holdings{15, {3, 4, 0, 57, 40}}},
        QuantityCase{"buy elerium: 46", Screen::Buy, '4', 1500, 33, kStock, "46",
                     "Вы можете купить 45 ед. элериума 115.", kRefused},
        QuantityCase{"buy metal: all 36", Screen::Buy, '5', 1500, 41, kStock, "36", "Вы можете купить 36 ед. металла.",
                     Holdings{24, {3, 4, 0, 12, 76}}},
        QuantityCase{"buy metal: 37", Screen::Buy, '5', 1500, 41, kStock, "37", "Вы можете купить 36 ед. металла.",
                     kRefused},
        QuantityCase{"buy 199 at 200: none", Screen::Buy, '1', 199, 200, kStock, "0",
                     "Вы можете купить 0 пистолетов.", Holdings{199, kStock}},
        QuantityCase{"buy 199 at 200: one", Screen::Buy, '1', 199, 200, kStock, "1",
                     "Вы можете купить 0 пистолетов.", kRefused},
        QuantityCase{"buy -450 at 200: 0", Screen::Buy, '1', -450, 200, kStock, "0",
                     "Вы можете купить -2 пистолетов.", kRefused},
        QuantityCase{"buy -450 at 200: -1", Screen::Buy, '1', -450, 200, kStock, "-1",
                     "Вы можете купить -2 пистолетов.", kRefused},
        QuantityCase{"buy -450 at 200: -2", Screen::Buy, '1', -450, 200, kStock, "-2",
                     "Вы можете купить -2 пистолетов.", Holdings{-50, {1, 4, 0, 12, 40}}},
        QuantityCase{"buy a negative quantity", Screen::Buy, '1', 100, 300, kStock, "-5",
                     "Вы можете купить 0 пистолетов.", Holdings{1600, {-2, 4, 0, 12, 40}}},

        QuantityCase{"sell pistols: all three", Screen::Sell, '1', 1500, 180, kStock, "3",
                     "Вы можете продать 3 пистолетов.", Holdings{2040, {0, 4, 0, 12, 40}}},
        QuantityCase{"sell pistols: four", Screen::Sell, '1', 1500, 180, kStock, "4",
                     "Вы можете продать 3 пистолетов.", kRefused},
        QuantityCase{"sell rifles: all four", Screen::Sell, '2', 1000, 300, kStock, "4", "Вы можете продать 4 ружей.",
                     Holdings{2200, {3, 0, 0, 12, 40}}},
        QuantityCase{"sell rifles: five", Screen::Sell, '2', 1000, 300, kStock, "5", "Вы можете продать 4 ружей.",
                     kRefused},
        // ё on this screen.
        QuantityCase{"sell machine guns: both", Screen::Sell, '3', 1500, 160, {3, 4, 2, 12, 40}, "2",
                     "Вы можете продать 2 пулемётов.", Holdings{1820, {3, 4, 0, 12, 40}}},
        QuantityCase{"sell machine guns: three", Screen::Sell, '3', 1500, 160, {3, 4, 2, 12, 40}, "3",
                     "Вы можете продать 2 пулемётов.", kRefused},
        QuantityCase{"sell no rifles: zero", Screen::Sell, '2', 1000, 300, {3, 0, 0, 12, 40}, "0",
                     "Вы можете продать 0 ружей.", Holdings{1000, {3, 0, 0, 12, 40}}},
        QuantityCase{"sell no rifles: one", Screen::Sell, '2', 1000, 300, {3, 0, 0, 12, 40}, "1",
                     "Вы можете продать 0 ружей.", kRefused},
        QuantityCase{"sell a negative quantity buys back", Screen::Sell, '2', 1000, 300, kStock, "-2",
                     "Вы можете продать 4 ружей.", Holdings{400, {3, 6, 0, 12, 40}}},
        QuantityCase{"sell a negative stock: -3", Screen::Sell, '2', 1000, 300, {3, -3, 0, 12, 40}, "-3",
                     "Вы можете продать -3 ружей.", Holdings{100, {3, 0, 0, 12, 40}}},
        QuantityCase{"sell a negative stock: -2", Screen::Sell, '2', 1000, 300, {3, -3, 0, 12, 40}, "-2",
                     "Вы можете продать -3 ружей.", kRefused},

        QuantityCase{"produce pistols from 12 and 40: two", Screen::Produce, '1', 1500, 0, kStock, "2",
                     "Вы можете произвести 2 пистолетов.", Holdings{1500, {5, 4, 0, 2, 30}}},
        QuantityCase{"produce pistols from 12 and 40: three", Screen::Produce, '1', 1500, 0, kStock, "3",
                     "Вы можете произвести 2 пистолетов.", kRefused},
        QuantityCase{"produce rifles from 29 and 29: two", Screen::Produce, '2', 1500, 0, {3, 4, 0, 29, 29}, "2",
                     "Вы можете произвести 2 ружей.", Holdings{1500, {3, 6, 0, 9, 9}}},
        QuantityCase{"produce rifles from 29 and 29: three", Screen::Produce, '2', 1500, 0, {3, 4, 0, 29, 29}, "3",
                     "Вы можете произвести 2 ружей.", kRefused},
        QuantityCase{"produce machine guns from 44 and 100: two", Screen::Produce, '3', 1500, 0, {3, 4, 0, 44, 100},
                     "2", "Вы можете произвести 2 пулемётов.", Holdings{1500, {3, 4, 2, 14, 70}}},
        QuantityCase{"produce machine guns from 44 and 100: three", Screen::Produce, '3', 1500, 0,
                     {3, 4, 0, 44, 100}, "3", "Вы можете произвести 2 пулемётов.", kRefused},
        QuantityCase{"produce from too little: zero", Screen::Produce, '3', 1500, 0, {3, 4, 0, 14, 100}, "0",
                     "Вы можете произвести 0 пулемётов.", Holdings{1500, {3, 4, 0, 14, 100}}},
        QuantityCase{"produce from nothing: one", Screen::Produce, '1', 1500, 0, {3, 4, 0, 0, 0}, "1",
                     "Вы можете произвести 0 пистолетов.", kRefused},
        QuantityCase{"produce backwards", Screen::Produce, '1', 1500, 0, kStock, "-2",
                     "Вы можете произвести 2 пистолетов.", Holdings{1500, {1, 4, 0, 22, 50}}},
        QuantityCase{"produce from negative elerium: -1", Screen::Produce, '1', 1500, 0, {3, 4, 0, -7, 3}, "-1",
                     "Вы можете произвести -1 пистолетов.", Holdings{1500, {2, 4, 0, -2, 8}}},
        QuantityCase{"produce from negative elerium: 0", Screen::Produce, '1', 1500, 0, {3, 4, 0, -7, 3}, "0",
                     "Вы можете произвести -1 пистолетов.", kRefused}),
    [](const auto& info) { return case_name(info.param.what, info.index); });

}  // namespace
}  // namespace quelmoth::testing

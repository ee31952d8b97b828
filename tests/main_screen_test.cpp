// The main screen's layout and the command loop.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "play/command_loop.h"
#include "play/main_screen.h"
#include "play/startup.h"
#include "tests/support/example_game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/main_screen_title.h"

namespace quelmoth::testing {
namespace {

// The example game's main screen (17.6.2004, money 987), row by row: its
// text with the trailing blanks left out, then each cell's colour. Row 1
// is given from column 45 on: the title before it holds the version this
// build was configured with.
constexpr int kRightHalf = 45;
// Entry i is screen row i + 1. Entry 0 starts at column 45 and the rest at column 1, so the ten
// characters of "Деньги:987" and ten blanks put "Дата" at column 65. An entry must not end in
// blanks, because it is compared with what row_trimmed() returns.
const char* const kExamplePicture[kRows] = {
    "Деньги:987          Дата:17.6.2004",
    "",
    "",
    "                                            Покупка:            Продажа:",
    "Купить.(b)",
    "",
    "Продать.(s)                                 Пистолеты:250       Пистолеты:180",
    "",
    "Производство.(p)                            Ружья:310           Ружья:299",
    "",
    "След. день.(n)                              Пулемёты:207        Пулемёты:160",
    "",
    "                                            Элериум 115:33",
    "Сохранение игры.(v)",
    "                                            Металл:41",
    "Загрузка игры.(l)",
    "                                            Товары на складе:",
    "",
    "Выход.(ESC)                                 Пистолеты:3",
    "",
    "                                            Ружья:1        Элериум 115:12",
    "",
    "                                            Пулемёты:0     Металл:9",
    "",
    "",
};

// One letter per cell: r red, g light green, w white, y yellow, m magenta,
// and . light grey, the colour of the cleared screen and of the money.
const char* const kExampleColours[kRows] = {
    "....................wwwwwwwwwwwwww..",
    "................................................................................",
    "................................................................................",
    "............................................yyyyyyyy............yyyyyyyy........",
    "wwwwwwwggg......................................................................",
    "................................................................................",
    "wwwwwwwwggg.................................yyyyyyyyyyyyy.......yyyyyyyyyyyyy...",
    "................................................................................",
    "wwwwwwwwwwwwwggg............................yyyyyyyyy...........yyyyyyyyy.......",
    "................................................................................",
    "wwwwwwwwwwwggg..............................yyyyyyyyyyyy........yyyyyyyyyyyy....",
    "................................................................................",
    "............................................yyyyyyyyyyyyyy......................",
    "wwwwwwwwwwwwwwwwggg.............................................................",
    "............................................yyyyyyyyy...........................",
    "wwwwwwwwwwwwwwggg...............................................................",
    "............................................mmmmmmmmmmmmmmmmm...................",
    "................................................................................",
    "wwwwwwggggg.................................mmmmmmmmmmm.........................",
    "................................................................................",
    "............................................mmmmmmm........mmmmmmmmmmmmmm.......",
    "................................................................................",
    "............................................mmmmmmmmmm.....mmmmmmmm.............",
    "................................................................................",
    "................................................................................",
};

// Row 1 is the title in red, blanks up to the right half, then the rest.
std::string picture_row(int row) {
  if (row > 1) return kExamplePicture[row - 1];
  // resize() counts bytes, so column 45 lands in its place only while the title takes one byte per
  // cell and is at most 44 long. A longer one would be cut here.
  std::string title(kMainScreenTitle);
  title.resize(kRightHalf - 1, ' ');
  return title + kExamplePicture[0];
}
std::string colour_row(int row) {
  if (row > 1) return kExampleColours[row - 1];
  // The title's length is unsigned, so the subtraction relies on a title of at most 44 bytes; a
  // longer one would wrap to a huge count. Title, dots and the 36 letters of entry 0 make up the
  // 80 columns.
  return std::string(kMainScreenTitle.size(), 'r') + std::string(kRightHalf - 1 - kMainScreenTitle.size(), '.') +
         kExampleColours[0];
}

// The whole attribute is matched, blink bit and background included. A blinking yellow cell (0x8E)
// therefore gives '?', which no expected row contains, so the cell-by-cell test also fails if a
// price of the example blinks.
char colour_letter(std::uint8_t attr) {
  switch (attr) {
    case 4: return 'r';
    case 10: return 'g';
    case 15: return 'w';
    case 14: return 'y';
    case 5: return 'm';
    case 7: return '.';
    default: return '?';
  }
}

class MainScreenTest : public GameFixture {
 protected:
  // Only the console and the state are prepared. Nothing is drawn yet, so a test that needs a
  // picture beforehand calls draw_main_screen() itself. Each test gets a fresh fixture, so its
  // changes to the state do not reach the next one.
  MainScreenTest() {
    console.open_console();
    state = example_state();
  }
};

TEST_F(MainScreenTest, TheExampleGameCellByCell) {
  draw_main_screen(game);
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(row_trimmed(row), picture_row(row)) << "row " << row;
    std::string colours;
    for (int column = 1; column <= kColumns; ++column) colours += colour_letter(attr_at(column, row));
    EXPECT_EQ(colours, colour_row(row)) << "row " << row;
  }
  // Position is column, then row: the cursor rests at the start of the line below the last stock
  // line, row 23.
  EXPECT_EQ(cursor(), (Position{1, 24}));
  EXPECT_EQ(console.screen().attr, 5) << "the stock's magenta stays the colour in use";
}

TEST_F(MainScreenTest, SalePriceBlinksOnlyAbovePurchasePrice) {
  state.buy_price = {200, 200, 200, 20, 20};
  // The pairs 200/200, 200/201 and 200/199 land on rows 7, 9 and 11, so only row 9 may blink.
  // Equality has to count as not above.
  state.sell_price = {200, 201, 199};  // equal, one above, one below
  draw_main_screen(game);
  EXPECT_EQ(attr_at(65, 7), 14);
  EXPECT_EQ(attr_at(74, 7), 14);
  // 0x8E is yellow (14) with the blink bit 0x80 set. "Ружья:" fills columns 65 to 70, so column 71
  // below is the first digit.
  EXPECT_EQ(attr_at(65, 9), 0x8E) << "label blinks";
  EXPECT_EQ(attr_at(71, 9), 0x8E) << "and so does its number";
  EXPECT_EQ(attr_at(65, 11), 14);
}

TEST_F(MainScreenTest, NegativeNumbersKeepTheirPlaces) {
  state.money = -32768;
  state.stock[0] = -25;
  draw_main_screen(game);
  // Seven characters of label, six of number and one blank make 14 cells. The closing blank shows
  // that nothing follows the last digit.
  EXPECT_EQ(screen_text(45, 1, 14), "Деньги:-32768 ");
  EXPECT_EQ(screen_text(45, 19, 14), "Пистолеты:-25 ");
}

class CommandLoopTest : public MainScreenTest {
 protected:
  bool loop() {
    // In these tests true means that Esc ended the loop, and false that the typed keys ran out
    // with the loop still waiting.
    return run([&] { run_command_loop(game); });
  }
};

TEST_F(CommandLoopTest, NextDayMovesCalendarAndPricesWithoutTone) {
  // With 7 as the fallback the first purchase price becomes 207 in place of the example's 250. The
  // test never draws, so the date and price read below come from the loop's own drawing.
  random.fallback = 7;
  type("n");
  EXPECT_FALSE(loop());
  EXPECT_EQ(screen_text(65, 1, 14), "Дата:18.6.2004");
  EXPECT_EQ(random.draws.size(), 8u) << "all eight prices drawn again";
  EXPECT_EQ(state.buy_price[0], 207);
  EXPECT_EQ(screen_text(45, 7, 13), "Пистолеты:207");
  EXPECT_EQ(tones(), 0);
}

TEST_F(CommandLoopTest, EscEndsTheLoopLeavingTheScreen) {
  draw_main_screen(game);
  // A copy, so that the loop's later output cannot change what it is compared with.
  ScreenModel before = console.screen();
  type("\x1b" "n");
  EXPECT_TRUE(loop());
  EXPECT_EQ(state.day, 17) << "the n after Esc is never run";
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kColumns; ++col) ASSERT_EQ(console.screen().at(col, row), before.at(col, row));
}

TEST_F(CommandLoopTest, KeysThatAreNoCommandDoNothing) {
  draw_main_screen(game);
  GameState before = state;
  // Counted after the test's own drawing, so any further clear would come from the loop.
  int clears = display.clears;
  type("BSPNVL019 ");
  type("ибзтмд"_cp866);  // the Cyrillic letters on the b, s, p, n, v, l keys
  press_extended(72);   // up arrow: 0 then 72 ('H')
  EXPECT_FALSE(loop());
  EXPECT_EQ(state, before);
  EXPECT_EQ(display.clears, clears) << "no redraw";
  EXPECT_EQ(tones(), 0);
  EXPECT_TRUE(random.draws.empty());
}

TEST_F(CommandLoopTest, SecondCodeOfATwoCodeKeyIsDispatchedByItself) {
  // The loop gets 0, which is no command, and then 110, which it runs as a typed 'n': day 17
  // becomes 18. The up arrow's 72 is harmless only because 'H' is no command.
  press_extended(110);  // a key whose extended code equals 'n'
  EXPECT_FALSE(loop());
  EXPECT_EQ(state.day, 18);
}

using StartupTest = GameFixture;

// Nothing here opens the console or fills in a game first, so both are left to run_game(). Money
// is checked as a range with both ends allowed, and row 1 only as far as the title, since the rest
// varies with the game.
TEST_F(StartupTest, ShowsMainScreenOfNewGameThenEscEnds) {
  type("n\x1b");
  EXPECT_TRUE(run([&] { run_game(game); }));
  EXPECT_EQ(state.day, 2);
  EXPECT_EQ(row_trimmed(1).substr(0, kMainScreenTitle.size()), kMainScreenTitle);
  EXPECT_GE(state.money, 500);
  EXPECT_LE(state.money, 1999);
}

}  // namespace
}  // namespace quelmoth::testing

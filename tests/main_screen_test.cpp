// The main screen's layout and the command loop.

#include <gtest/gtest.h>

#include "play/command_loop.h"
#include "play/main_screen.h"
#include "play/startup.h"
#include "tests/support/example_game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/main_screen_title.h"

namespace quelmoth::testing {
namespace {

// Characters in a UTF-8 text: each takes one cell on the screen.
std::size_t utf8_length(std::string_view utf8) {
  std::size_t n = 0;
  for (char b : utf8) n += (static_cast<unsigned char>(b) & 0xC0) != 0x80;
  return n;
}

class MainScreenTest : public GameFixture {
 protected:
  MainScreenTest() {
    console.open_console();
    state = example_state();
  }
};

TEST_F(MainScreenTest, EveryLabelAndValueInItsPlace) {
  draw_main_screen(game);
  struct Text {
    int column, row;
    std::string text;
    std::uint8_t attr;
  };
  const Text texts[] = {
      {1, 1, std::string(kMainScreenTitle), 4},
      {1, 5, "Купить.", 15},          {8, 5, "(b)", 10},
      {1, 7, "Продать.", 15},         {9, 7, "(s)", 10},
      {1, 9, "Производство.", 15},    {14, 9, "(p)", 10},
      {1, 11, "След. день.", 15},     {12, 11, "(n)", 10},
      {1, 14, "Сохранение игры.", 15}, {17, 14, "(v)", 10},
      {1, 16, "Загрузка игры.", 15},  {15, 16, "(l)", 10},
      {1, 19, "Выход.", 15},          {7, 19, "(ESC)", 10},
      {45, 1, "Деньги:987", 7},       {65, 1, "Дата:17.6.2004", 15},
      {45, 4, "Покупка:", 14},        {65, 4, "Продажа:", 14},
      {45, 7, "Пистолеты:250", 14},   {45, 9, "Ружья:310", 14},
      {45, 11, "Пулемёты:207", 14},   {45, 13, "Элериум 115:33", 14},
      {45, 15, "Металл:41", 14},
      {65, 7, "Пистолеты:180", 14},   {65, 9, "Ружья:299", 14},
      {65, 11, "Пулемёты:160", 14},
      {45, 17, "Товары на складе:", 5},
      {45, 19, "Пистолеты:3", 5},     {45, 21, "Ружья:1", 5},
      {45, 23, "Пулемёты:0", 5},      {60, 21, "Элериум 115:12", 5},
      {60, 23, "Металл:9", 5},
  };
  for (const Text& t : texts) {
    int length = static_cast<int>(utf8_length(t.text));
    EXPECT_EQ(screen_text(t.column, t.row, length), t.text) << t.column << "," << t.row;
    for (int c = t.column; c < t.column + length; ++c)
      EXPECT_EQ(attr_at(c, t.row), t.attr) << t.text << " column " << c;
  }
  EXPECT_EQ(cursor(), (Position{1, 24}));
  EXPECT_EQ(console.screen().attr, 5);
}

TEST_F(MainScreenTest, SalePriceBlinksOnlyAbovePurchasePrice) {
  state.buy_price = {200, 200, 200, 20, 20};
  state.sell_price = {200, 201, 199};  // equal, one above, one below
  draw_main_screen(game);
  EXPECT_EQ(attr_at(65, 7), 14);
  EXPECT_EQ(attr_at(74, 7), 14);
  EXPECT_EQ(attr_at(65, 9), 0x8E) << "label blinks";
  EXPECT_EQ(attr_at(71, 9), 0x8E) << "and so does its number";
  EXPECT_EQ(attr_at(65, 11), 14);
}

TEST_F(MainScreenTest, NegativeNumbersKeepTheirPlaces) {
  state.money = -32768;
  state.stock[0] = -25;
  draw_main_screen(game);
  EXPECT_EQ(screen_text(45, 1, 14), "Деньги:-32768 ");
  EXPECT_EQ(screen_text(45, 19, 14), "Пистолеты:-25 ");
}

class CommandLoopTest : public MainScreenTest {
 protected:
  bool loop() {
    return run([&] { run_command_loop(game); });
  }
};

TEST_F(CommandLoopTest, NextDayMovesCalendarAndPricesWithoutTone) {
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
  press_extended(110);  // a key whose extended code equals 'n'
  EXPECT_FALSE(loop());
  EXPECT_EQ(state.day, 18);
}

using StartupTest = GameFixture;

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

// Playing the built game in a pseudo-terminal: a purchase, a save and a
// load. The real intro with its real pauses: real_clock_test.cpp.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/game_folder.h"
#include "tests/e2e/pty_harness.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;

// Plays the built game through a pseudo-terminal, sending keys as a user would and reading the
// rows that an emulator shows. Money, prices and stocks are read from the first screen and the
// expected values worked out from them. A reply is sent once its prompt is on the screen. Each
// test runs in a fresh current folder, which the game inherits, so saved games land there.
std::vector<std::string> xterm_env() { return {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp"}; }

// The number written right behind `label` on `row`, e.g. "Деньги:" 987.
int number_after(const PtyProgram& game, int row, const std::string& label, int from_column_byte = 0) {
  // The offset counts bytes of UTF-8, not columns; a Cyrillic letter takes two.
  std::string text = game.row_text(row).substr(static_cast<std::size_t>(from_column_byte));
  std::size_t at = text.find(label);
  EXPECT_NE(at, std::string::npos) << label << " not on row " << row << ": " << text;
  // atoi skips blanks after the label and stops at the first character that is no digit. A missing
  // label gives 0, with the failure already recorded above.
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + label.size());
}

using PlayTest = InTemporaryFolder;

TEST_F(PlayTest, BuyingAPistolThroughTheRealTerminal) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, xterm_env());
  // Waits for a low row before reading rows 1, 7 and 19, because a half-drawn screen could lack
  // their labels.
  ASSERT_TRUE(game.wait_for_screen(23, "Металл:", 20s));
  int money = number_after(game, 1, "Деньги:");
  int price = number_after(game, 7, "Пистолеты:");
  int pistols = number_after(game, 19, "Пистолеты:");

  game.send("b");
  ASSERT_TRUE(game.wait_for_screen(11, "5.Металл.", 5s));
  EXPECT_EQ(game.row_trimmed(11), "5.Металл.");
  game.send("1");
  ASSERT_TRUE(game.wait_for_screen(14, "Сколько покупаем:", 5s)) << "after the half-second tone";
  // Whole-number division rounds down: 987 of money at a price of 100 buys 9.
  EXPECT_EQ(game.row_trimmed(13), "Вы можете купить " + std::to_string(money / price) + " пистолетов.");
  game.send("1\r");
  ASSERT_TRUE(game.wait_for_text(1, "Дата:2.1.2003", 5s));
  ASSERT_TRUE(game.wait_for_screen(23, "Металл:", 5s));
  EXPECT_EQ(number_after(game, 1, "Деньги:"), money - price);
  EXPECT_EQ(number_after(game, 19, "Пистолеты:"), pistols + 1);
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(5s), 0);
}

TEST_F(PlayTest, SaveChangeTheGameAndLoadItBack) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, xterm_env());
  ASSERT_TRUE(game.wait_for_screen(23, "Металл:", 20s));
  game.send("n");
  ASSERT_TRUE(game.wait_for_text(1, "Дата:2.1.2003", 5s));
  ASSERT_TRUE(game.wait_for_screen(23, "Металл:", 5s));
  std::vector<std::string> saved_rows;
  // Kept from byte 40 on. Row 1 goes to index 0, hence the row - 1 in the comparison after
  // loading.
  for (int row = 1; row <= 23; ++row) saved_rows.push_back(game.row_text(row).substr(40));

  game.send("v");
  ASSERT_TRUE(game.wait_for_screen(22, "Введите имя файла:", 5s));
  game.send("партия.txt\r");  // a Cyrillic name, cut to its first 8 characters
  ASSERT_TRUE(game.wait_until([&] { return std::filesystem::exists(folder_ / "партия.t"); }, 5s));
  std::ifstream file(folder_ / "партия.t", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), {});
  EXPECT_TRUE(is_saved_game(bytes)) << bytes;

  // Sent without waiting in between; the date tells when all three are done, from day 2 to day 5.
  for (int i = 0; i < 3; ++i) game.send("n");  // new prices, and the date moves on
  ASSERT_TRUE(game.wait_for_text(1, "Дата:5.1.2003", 5s));
  game.send("l");
  ASSERT_TRUE(game.wait_for_screen(22, "Введите имя файла:", 5s));
  game.send("партия.t\r");
  // Only 20 bytes of row 1 are compared, since loading does not bring the old date back. The wait
  // for row 23 then lets the rows between be redrawn before they are compared.
  ASSERT_TRUE(game.wait_until([&] { return game.row_text(1).substr(40, 20) == saved_rows[0].substr(0, 20); }, 5s));
  ASSERT_TRUE(game.wait_for_screen(23, "Металл:", 5s));
  for (int row = 2; row <= 23; ++row)
    EXPECT_EQ(game.row_text(row).substr(40), saved_rows[row - 1]) << "row " << row;
  EXPECT_NE(game.row_text(1).find("Дата:5.1.2003"), std::string::npos) << "loading leaves the date";

  game.send("l");
  ASSERT_TRUE(game.wait_for_screen(22, "Введите имя файла:", 5s));
  game.send("nothing\r");
  ASSERT_TRUE(game.wait_for_screen(1, "File not found!", 5s));
  EXPECT_TRUE(game.cell(1, 1).blink);
  game.send("\r\x1b");
  EXPECT_EQ(game.wait_exit(5s), 0);
}

}  // namespace
}  // namespace quelmoth::testing

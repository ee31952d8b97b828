// The built game in a pseudo-terminal: what a player sees and types.

#include <gtest/gtest.h>

#include "tests/e2e/pty_harness.h"
#include "tests/support/main_screen_title.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;

// The UTF-8 locale makes the game write UTF-8, which the Cyrillic literals below are compared
// with.
std::vector<std::string> xterm_env() { return {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp"}; }

TEST(EndToEnd, MainScreenNextDayAndEscRestoresTheTerminal) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, xterm_env());
  ASSERT_TRUE(game.wait_for_text(1, "Дата:1.1.2003", 20s)) << game.row_text(1);
  // Row 1 alone does not prove the rest is drawn, and the checks below read the screen without
  // waiting, so a low row is awaited too.
  ASSERT_TRUE(game.wait_for_screen(23, "Металл:", 5s));
  EXPECT_EQ(game.row_text(1).substr(0, kMainScreenTitle.size()), kMainScreenTitle);
  EXPECT_NE(game.row_text(5).find("Купить.(b)"), std::string::npos);
  EXPECT_FALSE(same_settings(game.settings(), game.settings_before())) << "raw while playing";

  game.send("n");
  ASSERT_TRUE(game.wait_for_text(1, "Дата:2.1.2003", 5s)) << game.row_text(1);
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(5s), 0);
  EXPECT_TRUE(same_settings(game.settings(), game.settings_before()));
  EXPECT_NE(game.row_text(1).find("Дата:2.1.2003"), std::string::npos) << "the last screen stays";
  // Column first, then row: the start of row 24, where the main screen's last line end leaves the
  // cursor.
  EXPECT_EQ(game.cursor(), (std::pair<int, int>{1, 24}));
}

TEST(EndToEnd, NotATerminalSaysSoAndFails) {
  // Neither input nor output is a terminal here; standard error goes to a file so that the message
  // can be read back.
  std::string command = std::string(QUELMOTH_FAST_BINARY) + " </dev/null >/dev/null 2>/tmp/quelmoth-e2e-stderr";
  int status = std::system(command.c_str());
  // A wait status, nonzero for death by a signal too; the message checked below shows that the
  // game itself refused.
  EXPECT_NE(status, 0);
  FILE* f = std::fopen("/tmp/quelmoth-e2e-stderr", "r");
  ASSERT_NE(f, nullptr);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  std::fclose(f);
  EXPECT_NE(std::string(line).find("terminal"), std::string::npos) << line;
}

}  // namespace
}  // namespace quelmoth::testing

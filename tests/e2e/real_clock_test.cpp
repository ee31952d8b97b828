// The shipped binary with its real clock: the rain, the welcome and their
// real pauses, then the real half-second tone, with keys typed meanwhile.
// The intro's pauses take over a minute, so the game runs once for the
// whole suite (one CTest entry) and each test checks what that run saw.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pty_harness.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> xterm_env() { return {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp"}; }

bool on_main_screen_of(const PtyProgram& game, std::string_view date) {
  return game.row_text(1).find(date) != std::string::npos && game.row_text(23).find("Металл:") != std::string::npos &&
         game.cursor() == std::pair<int, int>{1, 24};
}

// The number written right behind `label` on `row`.
int number_after(const PtyProgram& game, int row, const std::string& label) {
  std::string text = game.row_text(row);
  std::size_t at = text.find(label);
  return at == std::string::npos ? -99999 : std::atoi(text.c_str() + at + label.size());
}

// Reads the game's output for `gap`, so that the next key reaches the game
// on its own, not in one read with the last.
void pause_between_keys(PtyProgram& game, std::chrono::milliseconds gap) {
  game.wait_until([] { return false; }, gap);
}

// What the one run showed, step by step; a step not reached keeps its
// empty value, and `stopped_at` names the wait that ran out.
struct RealRun {
  std::string stopped_at;

  // The intro.
  bool rain_reached_the_bottom_in_light_green = false;
  std::vector<std::string> welcome_screen;  // 25 rows, trailing blanks kept on row 1 only
  bool welcome_blinks = false;
  int welcome_colour = -1;
  bool main_screen_in_the_second_pause = true;
  std::string date_after_the_intro;  // row 1, once the keys typed during the intro have run
  bool prompt_after_the_intro = true;

  // The tone.
  std::string date_after_the_menu_left;
  bool prompt_after_the_menu_left = true;
  bool line_after_the_escape_is_2 = false;
  int metal_before_the_purchase = -1, metal_after_the_purchase = -2;

  // The end.
  int exit_status = -1;
  std::string last_date_row;
  bool terminal_settings_restored = false;
};

RealRun play_once() {
  RealRun run;
  auto reached = [&](bool ok, const char* step) {
    if (!ok && run.stopped_at.empty()) run.stopped_at = step;
    return ok;
  };

  // Text already on the terminal stays under the start of the rain.
  PtyProgram game(QUELMOTH_BINARY, 80, 25, xterm_env(), "$ quelmoth\r\n");
  // On xterm-256color the PC colours are entries of the colour cube: light
  // green is 83, green 34.
  run.rain_reached_the_bottom_in_light_green =
      game.wait_until([&] { return game.cell(1, 25).foreground_index == 83; }, 10s);

  // During the rain, a second apart: n, b, Esc, n. The b opens the buy menu
  // and the Esc leaves it (which costs the day); a lone Esc merged with the
  // n behind it would read as Alt-N, the menu's pistols, and stop at the
  // quantity's prompt.
  for (std::string_view key : {"n", "b", "\x1b", "n"}) {
    game.send(key);
    pause_between_keys(game, 1s);
  }
  if (!reached(game.wait_for_text(1, "Welcome to Quelmoth!", 45s), "the welcome")) return run;
  for (int row = 1; row <= 25; ++row) run.welcome_screen.push_back(row == 1 ? game.row_text(1) : game.row_trimmed(row));
  run.welcome_blinks = game.cell(30, 1).blink;
  run.welcome_colour = game.cell(30, 1).foreground_index;
  run.main_screen_in_the_second_pause = game.screen_contains("Дата:");

  const bool after_intro = game.wait_until([&] { return on_main_screen_of(game, "Дата:4.1.2003"); }, 45s);
  run.date_after_the_intro = game.row_text(1);
  run.prompt_after_the_intro = game.screen_contains("Сколько покупаем:");
  if (!reached(after_intro, "the main screen after the intro's keys")) return run;

  // The tone: keys one at a time while the half second runs (the first
  // 50 ms after the key that sounds it, the next ones 100 and 250 ms apart,
  // beyond the lone Esc's 100 ms). b, Esc, n: the buy screen opens and
  // closes, which costs the day, and n moves on another.
  game.send("b");
  pause_between_keys(game, 50ms);
  game.send("\x1b");
  pause_between_keys(game, 250ms);
  game.send("n");
  const bool menu_left = game.wait_until([&] { return on_main_screen_of(game, "Дата:6.1.2003"); }, 5s);
  run.date_after_the_menu_left = game.row_text(1);
  run.prompt_after_the_menu_left = game.screen_contains("Сколько покупаем:");
  if (!reached(menu_left, "the main screen after b, Esc, n")) return run;

  // In the buy menu, 5 (metal: the money buys at least ten), then during its
  // tone 9, Esc, 2: the Esc erases the 9 and the line is 2.
  run.metal_before_the_purchase = number_after(game, 23, "Металл:");
  game.send("b");
  if (!reached(game.wait_for_screen(11, "5.Металл.", 5s), "the buy menu")) return run;
  game.send("5");
  pause_between_keys(game, 50ms);
  game.send("9");
  pause_between_keys(game, 100ms);
  game.send("\x1b");
  pause_between_keys(game, 250ms);
  game.send("2");
  run.line_after_the_escape_is_2 =
      game.wait_until([&] { return game.screen_contains("Сколько покупаем:2 "); }, 5s);
  game.send("\r");
  if (!reached(game.wait_until([&] { return on_main_screen_of(game, "Дата:7.1.2003"); }, 5s),
               "the main screen after the purchase"))
    return run;
  run.metal_after_the_purchase = number_after(game, 23, "Металл:");

  // The end, typed during the buy command's tone: Esc leaves the menu, the
  // next Esc ends the game on the main screen of the next day, and the n
  // behind it never runs.
  game.send("b");
  pause_between_keys(game, 50ms);
  game.send("\x1b");
  pause_between_keys(game, 150ms);
  game.send("\x1b");
  pause_between_keys(game, 150ms);
  game.send("n");
  run.exit_status = game.wait_exit(5s);
  run.last_date_row = game.row_text(1);
  run.terminal_settings_restored = same_settings(game.settings(), game.settings_before());
  return run;
}

class RealClock : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = play_once(); }
  static const RealRun& run() { return *run_; }
  // For each test's failures: how far the one run went.
  static std::string how_far() {
    return run_->stopped_at.empty() ? "the run went through" : "the run stopped waiting for " + run_->stopped_at;
  }

 private:
  static inline std::optional<RealRun> run_;
};

TEST_F(RealClock, RainWelcomeThenKeysTypedMeanwhileRunAsCommands) {
  SCOPED_TRACE(how_far());
  EXPECT_TRUE(run().rain_reached_the_bottom_in_light_green);
  ASSERT_EQ(run().welcome_screen.size(), 25u) << "no welcome line";
  EXPECT_EQ(run().welcome_screen[0].find("Welcome"), 29u);
  EXPECT_TRUE(run().welcome_blinks);
  EXPECT_EQ(run().welcome_colour, 34) << "green, not light green";
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(run().welcome_screen[row - 1], "") << "row " << row;
  EXPECT_FALSE(run().main_screen_in_the_second_pause) << "the second pause has begun";

  EXPECT_NE(run().date_after_the_intro.find("Дата:4.1.2003"), std::string::npos)
      << "n, b and Esc, n each ran after the intro: " << run().date_after_the_intro;
  EXPECT_FALSE(run().prompt_after_the_intro) << "the Esc stayed an Esc";
}

TEST_F(RealClock, KeysTypedDuringTheToneKeepTheirMeaning) {
  SCOPED_TRACE(how_far());
  EXPECT_NE(run().date_after_the_menu_left.find("Дата:6.1.2003"), std::string::npos) << run().date_after_the_menu_left;
  EXPECT_FALSE(run().prompt_after_the_menu_left) << "Esc merged with n would be Alt-N, a pistol entry";
  EXPECT_TRUE(run().line_after_the_escape_is_2);
  EXPECT_EQ(run().metal_after_the_purchase, run().metal_before_the_purchase + 2) << "two bought, not nine";
}

TEST_F(RealClock, EscEndsTheGameAndWhatFollowsItNeverRuns) {
  SCOPED_TRACE(how_far());
  EXPECT_EQ(run().exit_status, 0);
  EXPECT_NE(run().last_date_row.find("Дата:8.1.2003"), std::string::npos)
      << "the b before the Esc ran, the n after it did not: " << run().last_date_row;
  EXPECT_TRUE(run().terminal_settings_restored);
}

}  // namespace
}  // namespace quelmoth::testing

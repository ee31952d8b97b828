// Keys typed ahead in the built game: while the terminal holds its output
// back and before it starts they keep their meaning, each told apart by the
// time it arrived; a flood of pasted keys runs in order without the game's
// memory growing. Keys typed during the real tone: real_clock_test.cpp.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/pty_harness.h"
#include "tests/support/disk_folder.h"
#include "tests/support/vterm_terminal.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> xterm_env() { return {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp"}; }

bool on_main_screen(const PtyProgram& game) {
  return game.row_text(1).find("Дата:") != std::string::npos &&
         game.row_text(23).find("Металл:") != std::string::npos && game.cursor() == std::pair<int, int>{1, 24};
}

bool on_main_screen_of(const PtyProgram& game, std::string_view date) {
  return on_main_screen(game) && game.row_text(1).find(date) != std::string::npos;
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

// The terminal holds the rain back (a stalled or slow link), so the game
// sits in a write while the player types v, abc, Esc and, a second later,
// d and Enter. The game reads them as they come, each with its time: the
// save's line is abc, erased by the Esc, then d. Read in one piece once the
// write was done, the Esc and the d would be Alt-D, and the file abc.
TEST(HeldBackOutput, AnEscTypedMeanwhileStaysAnEscBesideALateKey) {
  DiskFolder folder;
  Launch in_folder;
  in_folder.folder = folder.path().string();
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, xterm_env(), {}, in_folder);
  game.set_reading(false);
  ASSERT_TRUE(game.wait_until([&] { return game.held_back(); }, 20s)) << "the rain fills the terminal's buffer";
  for (std::string_view keys : {"v", "abc", "\x1b"}) {
    game.send(keys);
    pause_between_keys(game, 50ms);
  }
  pause_between_keys(game, 1s);
  game.send("d");
  pause_between_keys(game, 50ms);
  game.send("\r");
  EXPECT_TRUE(game.wait_until([&] { return game.unread() == 0; }, 1s)) << "read while the output waits";
  // Back from reading the keys, the game finds the buffer as full as before.
  EXPECT_TRUE(game.wait_until([&] { return game.held_back(); }, 5s)) << "the terminal still holds the output back";

  // The terminal takes the output at about 10 KB/s again.
  game.set_reading(true, 10'000);
  ASSERT_TRUE(game.wait_until([&] { return on_main_screen(game) && folder.names().count("d") == 1; }, 30s))
      << "the save of d";
  game.set_reading(true);
  EXPECT_EQ(folder.names(), std::set<std::string>{"d"});
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(5s), 0);
}

// The shell's screen, with its prompt on row 7 behind "$ ".
constexpr std::string_view kShellScreen = "$ ls\r\nnotes\r\n$ date\r\nMon Jan  6\r\n$ cd\r\n$ true\r\n$ ";
constexpr Position kShellCursor{3, 7};

// Where the game's first drawing lands on a terminal that showed
// `preload`: the first cell whose look the game's output changes.
std::optional<Position> first_cell_drawn(std::string_view preload, std::string_view output) {
  VtermTerminal term(80, 25);
  term.feed(preload);
  auto look = [&](int column, int row) {
    const VtermTerminal::Look l = term.cell(column, row);
    return std::tuple(l.glyph, l.foreground, l.background);
  };
  std::vector<decltype(look(1, 1))> before;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) before.push_back(look(column, row));
  for (std::size_t at = 0; at < output.size(); ++at) {
    term.feed(output.substr(at, 1));
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        if (look(column, row) != before[static_cast<std::size_t>((row - 1) * 80 + column - 1)])
          return Position{column, row};
  }
  return std::nullopt;
}

// Keys typed while the shell still ran (`sleep 1; exec quelmoth`) wait in
// the terminal ahead of the game's cursor query, and reach the game in one
// read with the answer. Each stays a key, an Esc right before the answer
// too; and the answer still places the rain at the shell's cursor.
TEST(TypedBeforeTheStart, KeysKeepTheirMeaningAndTheRainStartsAtTheShellsCursor) {
  struct Case {
    const char* name;
    const char* typed;
    bool ends;  // with an Esc on the first main screen
  };
  const Case cases[] = {
      {"Esc", "\x1b", true},
      {"v", "v", false},
      {"x, Esc", "x\x1b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch launch;
    launch.typed_ahead = c.typed;
    PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, xterm_env(), kShellScreen, launch);
    if (c.ends) {
      EXPECT_EQ(game.wait_exit(20s), 0);
      EXPECT_NE(game.row_text(1).find("Дата:1.1.2003"), std::string::npos) << "after the first main screen";
      EXPECT_NE(game.row_text(23).find("Металл:"), std::string::npos);
    } else {
      EXPECT_TRUE(game.wait_until([&] { return game.screen_contains("Введите имя файла:"); }, 20s))
          << "the save's question";
    }
    EXPECT_EQ(first_cell_drawn(kShellScreen, game.output()), std::optional<Position>(kShellCursor))
        << "the rain's first glyph at the shell's cursor";
  }
}

// 100 MB pasted at full speed on the main screen: the game keeps a bounded
// queue of key presses and leaves the rest in the terminal's buffer until
// it takes keys, so its memory stays flat and every key runs in order.
// With the queue unbounded the game grew by about 2 bytes per byte pasted.
// Measured (Debian 12, sanitizer build): peak memory (VmHWM) 15536 kB at
// the main screen, 15744 kB after the paste (release build: 4140 kB and
// 4148 kB).
TEST(Paste, AHundredMegabytesRunInOrderInFlatMemory) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, xterm_env());
  ASSERT_TRUE(game.wait_until([&] { return on_main_screen(game); }, 20s));
  const long before_kb = game.peak_memory_kb();
  const int metal = number_after(game, 23, "Металл:");
  // x is no command: ignored on the main screen and in the buy menu. The
  // order shows at the end: b opens the buy menu, 5 picks metal, 2 and
  // Enter buy two (a day), n moves on another; out of order, 5 or 2 would
  // meet the main screen and be ignored, or n the menu.
  const std::string flood(50'000'000, 'x');
  ASSERT_TRUE(game.paste("b", 5s));
  ASSERT_TRUE(game.paste(flood, 120s));
  ASSERT_TRUE(game.paste("52\r", 5s));
  ASSERT_TRUE(game.paste(flood, 120s));
  ASSERT_TRUE(game.paste("n", 5s));
  ASSERT_TRUE(game.wait_until([&] { return on_main_screen_of(game, "Дата:3.1.2003"); }, 60s)) << game.row_text(1);
  EXPECT_EQ(number_after(game, 23, "Металл:"), metal + 2);
  const long after_kb = game.peak_memory_kb();
  std::printf("peak memory (VmHWM): %ld kB at the main screen, %ld kB after pasting 100 MB\n", before_kb, after_kb);
  EXPECT_LT(after_kb - before_kb, 4096) << "flat: nothing like the 100 MB pasted";
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(5s), 0);
}

}  // namespace
}  // namespace quelmoth::testing

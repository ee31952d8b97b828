// The Windows build's quelmoth_fastclock.exe (and for its help the players'
// quelmoth.exe) under wine in a pseudo-terminal: wine's console draws the
// Windows console's cells onto the terminal, so the harness reads the
// game's screen as it reads the Linux build's.
// scripts/windows builds the program and boots the wine prefix first (the
// test WindowsBuild.UnderWine).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game_folder.h"
#include "tests/e2e/pty_harness.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;

// Wine starts in about a second, its console a moment later.
constexpr auto kStart = 60s;

// What wine needs: a home, the programs, UTF-8 on the terminal, and the
// prefix the Windows build booted (CTest sets WINEPREFIX; without it the
// runner picks its own).
std::vector<std::string> wine_env() {
  const char* path = std::getenv("PATH");
  const char* home = std::getenv("HOME");
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", std::string("HOME=") + (home ? home : "/tmp"),
                                  std::string("PATH=") + (path ? path : "/usr/bin:/bin")};
  if (const char* prefix = std::getenv("WINEPREFIX")) env.push_back(std::string("WINEPREFIX=") + prefix);
  return env;
}

// wine-run and the program it runs.
Launch windows_program() {
  Launch launch;
  launch.arguments = {QUELMOTH_WINDOWS_FAST_EXE};
  return launch;
}

// A fresh folder as the game's current folder (wine's Z: drive maps it).
using WindowsExe = InTemporaryFolder;

TEST_F(WindowsExe, MainScreenNextDayAndEsc) {
  PtyProgram game(QUELMOTH_WINE_RUN, 80, 25, wine_env(), {}, windows_program());
  ASSERT_TRUE(game.wait_for_text(23, "Металл:", kStart));
  EXPECT_NE(game.row_text(1).find("Деньги:"), std::string::npos) << game.row_text(1);
  EXPECT_NE(game.row_text(1).find("Дата:1.1.2003"), std::string::npos) << game.row_text(1);
  EXPECT_TRUE(game.screen_contains("Выход.(ESC)"));

  game.send("n");
  ASSERT_TRUE(game.wait_for_text(1, "Дата:2.1.2003", 10s)) << game.row_text(1);
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(10s), 0);
  // The last screen stays. Its top rows are what is looked at: when a
  // program ends while the machine is busy, wine's console host now and
  // then paints the terminal's lowest rows from memory that is no longer
  // the screen's (bytes of pointers, one a cell), after the game's last
  // write; older builds of the game show it the same way.
  EXPECT_NE(game.row_text(1).find("Дата:2.1.2003"), std::string::npos) << "the last screen stays";
  EXPECT_NE(game.row_text(5).find("Купить.(b)"), std::string::npos) << "the last screen stays";
}

TEST_F(WindowsExe, ASaveUnderACyrillicNameWritesFourteenLines) {
  PtyProgram game(QUELMOTH_WINE_RUN, 80, 25, wine_env(), {}, windows_program());
  ASSERT_TRUE(game.wait_for_text(23, "Металл:", kStart));
  game.send("v");
  ASSERT_TRUE(game.wait_for_text(22, "Введите имя файла:", 10s));
  game.type("партия.txt\r");  // cut to its first 8 characters
  const std::filesystem::path saved = folder_ / "партия.t";
  ASSERT_TRUE(game.wait_until([&] { return std::filesystem::exists(saved); }, 10s));
  ASSERT_TRUE(game.wait_for_text(23, "Металл:", 10s));
  std::ifstream file(saved, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  EXPECT_TRUE(is_saved_game(bytes)) << bytes;

  game.send("l");
  ASSERT_TRUE(game.wait_for_text(22, "Введите имя файла:", 10s));
  game.send("CON\r");  // a device: never opened
  ASSERT_TRUE(game.wait_for_text(1, "File not found!", 10s));
  game.send("\r\x1b");
  EXPECT_EQ(game.wait_exit(10s), 0);
}

TEST_F(WindowsExe, BothSlashesSaveIntoTheFolderTheyName) {
  std::filesystem::create_directory(folder_ / "sub");
  PtyProgram game(QUELMOTH_WINE_RUN, 80, 25, wine_env(), {}, windows_program());
  ASSERT_TRUE(game.wait_for_text(23, "Металл:", kStart));
  for (const char* typed : {"sub\\x", "sub/y"}) {
    SCOPED_TRACE(typed);
    game.send("v");
    ASSERT_TRUE(game.wait_for_text(22, "Введите имя файла:", 10s));
    game.type(std::string(typed) + "\r");
    const std::filesystem::path saved = folder_ / "sub" / std::string(typed).substr(4);
    ASSERT_TRUE(game.wait_until([&] { return std::filesystem::exists(saved); }, 10s));
    ASSERT_TRUE(game.wait_for_text(23, "Металл:", 10s));
    std::ifstream file(saved, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    EXPECT_TRUE(is_saved_game(bytes)) << bytes;
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "sub\\x")) << "no file of that name beside the folder";

  // The other slash loads the same file; a device as a folder's part is refused.
  std::ofstream(folder_ / "sub" / "x", std::ios::binary)
      << "3\r\n250\r\n1\r\n310\r\n0\r\n207\r\n12\r\n33\r\n9\r\n41\r\n180\r\n299\r\n160\r\n12345\r\n";
  game.send("l");
  ASSERT_TRUE(game.wait_for_text(22, "Введите имя файла:", 10s));
  game.send("sub/x\r");
  ASSERT_TRUE(game.wait_for_text(1, "Деньги:12345", 10s)) << game.row_text(1);
  game.send("l");
  ASSERT_TRUE(game.wait_for_text(22, "Введите имя файла:", 10s));
  game.send("con/x\r");
  ASSERT_TRUE(game.wait_for_text(1, "File not found!", 10s));
  game.send("\r\x1b");
  EXPECT_EQ(game.wait_exit(10s), 0);
}

TEST_F(WindowsExe, HelpForWindowsOnSlashQuestionMarkAndDashDashHelp) {
  for (const char* asked : {"/?", "--help"}) {
    SCOPED_TRACE(asked);
    // The players' own program: the help starts no game and no pause.
    Launch launch;
    launch.arguments = {QUELMOTH_WINDOWS_EXE, asked};
    PtyProgram program(QUELMOTH_WINE_RUN, 80, 25, wine_env(), {}, launch);
    ASSERT_TRUE(program.wait_until([&] { return program.screen_contains("README.txt"); }, kStart));
    EXPECT_EQ(program.wait_exit(10s), 0);
    EXPECT_TRUE(program.screen_contains("Usage: quelmoth"));
    EXPECT_FALSE(program.screen_contains("man 6")) << "no manual pages on Windows";
    EXPECT_FALSE(program.screen_contains("Деньги:")) << "the game does not start";
  }
}

TEST_F(WindowsExe, CtrlCEndsTheGameAsAnInterrupt) {
  PtyProgram game(QUELMOTH_WINE_RUN, 80, 25, wine_env(), {}, windows_program());
  ASSERT_TRUE(game.wait_for_text(23, "Металл:", kStart));
  game.send("\x03");
  // STATUS_CONTROL_C_EXIT; wine hands Linux its low byte.
  EXPECT_EQ(game.wait_exit(10s), 0xC000013A & 0xFF);
}

TEST_F(WindowsExe, ASmallWindowShowsTheNoticeAndHoldsTheGame) {
  PtyProgram game(QUELMOTH_WINE_RUN, 80, 24, wine_env(), {}, windows_program());
  ASSERT_TRUE(game.wait_for_text(12, "Увеличьте окно хотя бы до 80x25 (сейчас 80x24)", kStart));
  EXPECT_TRUE(game.wait_for_text(13, "Please enlarge the window to at least 80x25 (now 80x24)", 5s));
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(2s), -1) << "keys wait behind the notice";
  EXPECT_FALSE(game.screen_contains("Деньги:"));
}

// A held game of the player's: elerium 115 at 125 with 2500 in money, so
// the buy screen's limit is 20 on either build, whatever the prices the
// game drew at start.
constexpr const char* kHeldGame =
    "6\r\n150\r\n0\r\n300\r\n3\r\n700\r\n20\r\n125\r\n40\r\n50\r\n200\r\n280\r\n900\r\n2500\r\n";

// Every cell of a screen: its glyph and its colours in the PC's numbers.
struct ScreenCells {
  std::vector<VtermTerminal::Look> cells;
  std::pair<int, int> cursor;
};

ScreenCells cells_of(const PtyProgram& game) {
  ScreenCells screen;
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) screen.cells.push_back(game.cell(column, row));
  screen.cursor = game.cursor();
  return screen;
}

// Wine's console draws the console's light grey on black in the
// terminal's default colours.
VtermTerminal::Look as_drawn_by_wine(VtermTerminal::Look look) {
  if (look.foreground == VtermTerminal::kNotPc) look.foreground = 7;
  if (look.background == VtermTerminal::kNotPc) look.background = 0;
  return look;
}

// Two cells the player cannot tell apart: the same glyph in the same
// colours; of a blank only its background shows.
bool look_alike(const VtermTerminal::Look& a, const VtermTerminal::Look& b) {
  if (a.glyph != b.glyph || a.background != b.background) return false;
  return a.glyph == U' ' || (a.foreground == b.foreground && a.blink == b.blink);
}

// The cells where the Windows console differs from the terminal, as
// "column,row: glyph fg/bg where the terminal has glyph fg/bg", the first
// few of them.
std::string differences(const ScreenCells& terminal, const ScreenCells& windows) {
  std::ostringstream out;
  int shown = 0;
  for (std::size_t i = 0; i < terminal.cells.size(); ++i) {
    const VtermTerminal::Look& t = terminal.cells[i];
    const VtermTerminal::Look w = as_drawn_by_wine(windows.cells[i]);
    if (look_alike(t, w)) continue;
    if (++shown > 12) {
      out << "...\n";
      break;
    }
    out << i % 80 + 1 << "," << i / 80 + 1 << ": U+" << std::hex << static_cast<unsigned>(w.glyph) << std::dec << " "
        << w.foreground << "/" << w.background << " where the terminal has U+" << std::hex
        << static_cast<unsigned>(t.glyph) << std::dec << " " << t.foreground << "/" << t.background << "\n";
  }
  if (terminal.cursor != windows.cursor)
    out << "the cursor at " << windows.cursor.first << "," << windows.cursor.second << " where the terminal has it at "
        << terminal.cursor.first << "," << terminal.cursor.second << "\n";
  return out.str();
}

// The screens of the quantity prompt that scrolls: on the buy screen
// elerium 115, twelve empty lines (the twelfth scrolls the screen), a
// quantity too large, then the refusal and, after Enter, the menu again.
// The game is loaded first, so that both builds show the same numbers.
std::vector<ScreenCells> play_the_scrolling_prompt(PtyProgram& game, std::chrono::milliseconds start) {
  std::vector<ScreenCells> screens;
  EXPECT_TRUE(game.wait_for_screen(23, "Металл:", start)) << "no main screen";
  game.send("l");
  EXPECT_TRUE(game.wait_for_screen(22, "Введите имя файла:", 10s));
  game.send("held\r");
  EXPECT_TRUE(game.wait_for_screen(1, "Деньги:2500", 10s)) << game.row_text(1);
  game.send("b");
  EXPECT_TRUE(game.wait_for_screen(11, "5.Металл.", 10s));
  game.send("4");
  EXPECT_TRUE(game.wait_for_screen(14, "Сколько покупаем:", 10s));
  EXPECT_EQ(game.row_trimmed(13), "Вы можете купить 20 ед. элериума 115.");
  game.send(std::string(12, '\r'));
  // The twelfth empty line scrolls the prompt up a row.
  EXPECT_TRUE(game.wait_for_screen(13, "Сколько покупаем:", 10s)) << game.row_text(13);
  screens.push_back(cells_of(game));
  game.send("32767\r");
  EXPECT_TRUE(game.wait_for_screen(25, "Вы не можете купить столько единиц элериума 115!", 10s)) << game.row_text(25);
  screens.push_back(cells_of(game));
  game.send("\r");
  EXPECT_TRUE(game.wait_for_screen(1, "Что покупаем?", 10s)) << game.row_text(1);
  screens.push_back(cells_of(game));
  game.send("\x1b");
  EXPECT_TRUE(game.wait_for_screen(23, "Металл:", 10s));
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(10s), 0);
  return screens;
}

TEST_F(WindowsExe, AScrollingQuantityPromptShowsWhatTheTerminalBuildShowsCellForCell) {
  std::ofstream(folder_ / "held", std::ios::binary) << kHeldGame;
  std::vector<ScreenCells> terminal;
  {
    PtyProgram game(QUELMOTH_TERMINAL_FAST_BINARY, 80, 25, {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp"});
    terminal = play_the_scrolling_prompt(game, 20s);
  }
  std::vector<ScreenCells> windows;
  {
    PtyProgram game(QUELMOTH_WINE_RUN, 80, 25, wine_env(), {}, windows_program());
    windows = play_the_scrolling_prompt(game, kStart);
  }
  ASSERT_EQ(terminal.size(), 3u);
  ASSERT_EQ(windows.size(), 3u);
  const char* moments[] = {"after the twelfth empty line", "after the refusal", "with the menu drawn again"};
  for (std::size_t i = 0; i < terminal.size(); ++i) EXPECT_EQ(differences(terminal[i], windows[i]), "") << moments[i];
}

}  // namespace
}  // namespace quelmoth::testing

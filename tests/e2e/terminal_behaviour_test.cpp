// The built game as a terminal program: every way out gives the terminal
// back as it was, Ctrl-Z suspends and resumes, a resize repaints or shows
// the notice, and a KOI8-R terminal gets its own charset both ways.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/terminal/charset/charset_converter.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/disk_folder.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;

// What the game sends last on every way out: attributes reset, the scroll
// region reset with the cursor kept in place, the cursor visible.
constexpr std::string_view kRestore = "\x1b[0m\x1b" "7\x1b[r\x1b" "8\x1b[?25h";

std::vector<std::string> utf8_env() { return {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp"}; }

Launch as_job() {
  Launch launch;
  launch.job_control = true;
  return launch;
}

Launch with_hangup_ignored(bool ignored) {
  Launch launch;
  launch.ignore_hangup = ignored;
  return launch;
}

Launch speaking(std::string charset) {
  Launch launch;
  launch.charset = std::move(charset);
  return launch;
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The main screen is drawn in full once its last line end has been written.
bool reach_main_screen(PtyProgram& game, std::chrono::milliseconds limit = 20s) {
  return game.wait_until(
      [&] {
        return game.row_text(1).find("Дата:") != std::string::npos &&
               game.row_text(23).find("Металл:") != std::string::npos &&
               game.cursor() == std::pair<int, int>{1, 24};
      },
      limit);
}

struct Screen {
  std::vector<std::string> rows;  // 1-based rows, each in full width
  std::pair<int, int> cursor;
  bool operator==(const Screen&) const = default;
};

// For failure messages: every row between bars, and the cursor.
std::ostream& operator<<(std::ostream& os, const Screen& s) {
  for (std::size_t r = 0; r < s.rows.size(); ++r) os << "\n" << r + 1 << "|" << s.rows[r] << "|";
  return os << "\ncursor " << s.cursor.first << "," << s.cursor.second;
}

Screen capture(const PtyProgram& game, int rows) {
  Screen s;
  for (int r = 1; r <= rows; ++r) s.rows.push_back(game.row_text(r));
  s.cursor = game.cursor();
  return s;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The number written right behind `label` on `row` of the screen.
int number_after(const PtyProgram& game, int row, const std::string& label) {
  std::string text = game.row_text(row);
  std::size_t at = text.find(label);
  if (at == std::string::npos) return -99999;
  return std::atoi(text.c_str() + at + label.size());
}

// The stock of machine guns on the main screen: "Пулемёты:" at (45, 23).
int machine_gun_stock(const PtyProgram& game) { return number_after(game, 23, "Пулемёты:"); }

// ---------------------------------------------------------------------------
// Every way out.

struct ExitCase {
  const char* name;
  const char* key;  // typed, when not null; else `signal` is sent with kill
  int signal;       // the signal that ends the game; 0 for an exit with status 0
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

// Every way out ends the game as the player or the sender meant it: Esc by
// exit status 0, a signal by that same signal, as its default action would
// (so that a shell loop or a script sees it), always with the terminal
// restored first. The real-time signals have no fixed numbers, so the
// table is filled when the program starts.
const ExitCase kExits[] = {
    {"Esc", "\x1b", 0},
    {"CtrlC", "\x03", SIGINT},
    {"CtrlBackslash", "\x1c", SIGQUIT},
    {"Sigterm", nullptr, SIGTERM},
    {"Sighup", nullptr, SIGHUP},
    {"Sigusr1", nullptr, SIGUSR1},
    {"Sigusr2", nullptr, SIGUSR2},
    {"Sigalrm", nullptr, SIGALRM},
    {"Sigvtalrm", nullptr, SIGVTALRM},
    {"Sigprof", nullptr, SIGPROF},
    {"Sigxcpu", nullptr, SIGXCPU},
    {"Sigpoll", nullptr, SIGPOLL},
    {"Sigpwr", nullptr, SIGPWR},
    {"Sigstkflt", nullptr, SIGSTKFLT},
    {"Sigrtmin", nullptr, SIGRTMIN},
    {"Sigrtmax", nullptr, SIGRTMAX},
    // Faults: restored by the handler, then death by the same signal.
    {"Sigsegv", nullptr, SIGSEGV},
    {"Sigabrt", nullptr, SIGABRT},
    {"Sigbus", nullptr, SIGBUS},
    {"Sigfpe", nullptr, SIGFPE},
    {"Sigill", nullptr, SIGILL},
    {"Sigtrap", nullptr, SIGTRAP},
    {"Sigsys", nullptr, SIGSYS},
};

class WayOut : public ::testing::TestWithParam<ExitCase> {};

TEST_P(WayOut, RestoresTheSettingsAndLeavesTheLastScreen) {
  const ExitCase& c = GetParam();
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env());
  const std::string before = game.stty_g_before();
  ASSERT_TRUE(reach_main_screen(game));
  Screen last = capture(game, 25);
  ASSERT_NE(game.stty_g(), before) << "raw while playing";

  if (c.key) {
    game.send(c.key);
  } else {
    kill(game.pid(), c.signal);
  }
  EXPECT_EQ(game.wait_exit(5s), c.signal == 0 ? 0 : 128 + c.signal);
  EXPECT_EQ(game.ending_signal(), c.signal) << "ended by the signal itself, not by an exit status";
  EXPECT_EQ(game.stty_g(), before);
  EXPECT_TRUE(ends_with(game.output(), kRestore)) << "the restore is the last the game sends";
  EXPECT_EQ(capture(game, 25), last) << "the last screen stays, the cursor where the game left it";
}

INSTANTIATE_TEST_SUITE_P(Exits, WayOut, ::testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.name); });

// A terminal that has stopped reading (a paused ssh, Ctrl-S in the outer
// terminal) blocks the game's write; the signals that end the game must end
// it all the same, at once, with the terminal's settings restored.
TEST(WayOutWithOutputBlocked, EveryEndingSignalEndsTheGamePromptly) {
  const std::pair<const char*, int> cases[] = {
      {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}, {"SIGUSR1", SIGUSR1}};
  for (const auto& [name, sig] : cases) {
    SCOPED_TRACE(name);
    PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env());
    const std::string before = game.stty_g_before();
    ASSERT_TRUE(reach_main_screen(game));
    game.set_reading(false);
    // Each resize repaints the whole screen; before long the terminal's
    // buffer is full and the game's write blocks. After each one the game
    // is given time to reach its next wait: a look right after the resize
    // finds it running, woken by the signal.
    int width = 80;
    bool held = false;
    for (int resizes = 0; resizes < 40 && !held; ++resizes) {
      width = width == 80 ? 81 : 80;
      game.resize(width, 25);
      held = game.wait_until([&] { return game.held_back(); }, 500ms);
    }
    ASSERT_TRUE(held) << "the game's write blocks";

    kill(game.pid(), sig);
    EXPECT_EQ(game.wait_exit(3s), 128 + sig) << "without anyone reading";
    EXPECT_EQ(game.ending_signal(), sig);
    EXPECT_EQ(game.stty_g(), before);
    game.set_reading(true);
    game.wait_until([] { return false; }, 100ms);
    EXPECT_TRUE(ends_with(game.output(), kRestore)) << "the restore still reaches the terminal, last";
  }
}

// Esc ends the game, but the terminal has stopped reading, so the game's
// last write blocks; a signal then ends it by that signal, at once.
TEST(WayOutWithOutputBlocked, ASignalDuringTheLastWriteAfterEscEndsTheGameByIt) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env());
  ASSERT_TRUE(reach_main_screen(game));
  game.set_reading(false);
  game.fill_output();
  game.send("\x1b");
  ASSERT_TRUE(game.wait_until([&] { return game.held_back(); }, 10s)) << "the last write blocks";
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(game.wait_exit(3s), 128 + SIGTERM) << "without anyone reading";
  EXPECT_EQ(game.ending_signal(), SIGTERM);
  EXPECT_EQ(game.stty_g(), game.stty_g_before());
}

// A game in a shell loop: Ctrl-C ends the game by SIGINT, so bash, which
// got the same Ctrl-C, takes it as the player's and ends the loop too
// instead of starting the next game.
TEST(WayOutOfAShellLoop, CtrlCEndsTheLoop) {
  const std::string script =
      std::string("for i in 1 2; do ") + QUELMOTH_FAST_BINARY + "; echo game-over-$?; done; echo loop-went-on";
  Launch launch;
  launch.arguments = {"-c", script};
  PtyProgram shell("/bin/bash", 80, 25, utf8_env(), {}, launch);
  ASSERT_TRUE(reach_main_screen(shell));
  shell.send("\x03");
  EXPECT_EQ(shell.wait_exit(5s), 128 + SIGINT);
  EXPECT_EQ(shell.ending_signal(), SIGINT);
  EXPECT_EQ(shell.output().find("game-over"), std::string::npos) << "no second game";
  EXPECT_EQ(shell.output().find("loop-went-on"), std::string::npos);
}

// A sound library that talks on standard error (here ALSA's file plugin,
// whose pipe command writes there, as the PulseAudio plugin does about an
// unwritable ~/.config) says nothing on the game's screen.
TEST(NothingButTheGame, ASoundLibraryWritingOnStandardErrorIsNotShown) {
  std::vector<std::string> env = utf8_env();
  env.push_back(std::string("ALSA_CONFIG_PATH=") + QUELMOTH_NOISY_ALSA_CONFIG);
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, env);
  ASSERT_TRUE(reach_main_screen(game));
  game.send("n");
  ASSERT_TRUE(game.wait_for_screen(1, "Дата:2.1.2003", 5s));
  EXPECT_EQ(game.output().find("the sound library speaks"), std::string::npos) << game.output().substr(0, 200);
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(5s), 0);
  EXPECT_EQ(game.output().find("the sound library speaks"), std::string::npos) << "nor when it closes";
}

// GNU screen erases in the outer terminal's own background (defbce off,
// as it comes), which on a light terminal is white: the game draws its
// black into every blank cell instead, so that no cell of the main screen
// shows the outer terminal's default background. That holds whatever TERM
// the .screenrc gives its windows, and in a screen started inside tmux,
// whose TMUX the game inherits.
struct GnuScreenCase {
  const char* name;
  const char* screenrc;  // beyond the test's own quiet settings
  bool inside_tmux;
};
void PrintTo(const GnuScreenCase& c, std::ostream* os) { *os << c.name; }

const GnuScreenCase kGnuScreenCases[] = {
    {"AsItComes", "", false},
    {"WithTermXterm256color", "term xterm-256color\n", false},
    {"InsideTmux", "", true},
    {"WithTermXterm256colorInsideTmux", "term xterm-256color\n", true},
};

// Ends the tmux server of the test's own socket, whatever became of its client.
class TmuxServer {
 public:
  explicit TmuxServer(std::string socket) : socket_(std::move(socket)) {}
  ~TmuxServer() {
    const pid_t pid = fork();
    if (pid == 0) {
      // Usually there is none left to end: the session ended with the game.
      const int quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, 1);
      dup2(quiet, 2);
      execl(QUELMOTH_TMUX, QUELMOTH_TMUX, "-S", socket_.c_str(), "kill-server", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid > 0) waitpid(pid, nullptr, 0);
  }
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

 private:
  std::string socket_;
};

class GnuScreen : public ::testing::TestWithParam<GnuScreenCase> {};

TEST_P(GnuScreen, EveryCellOfTheMainScreenAndTheBuyMenuHasTheGamesBackground) {
  const GnuScreenCase& c = GetParam();
  DiskFolder folder;
  const std::string screenrc = folder.path("screenrc");
  write_file(screenrc, std::string("defbce off\nstartup_message off\nvbell off\n") + c.screenrc);
  const std::string sockets = folder.path("sockets");
  std::filesystem::create_directory(sockets);
  std::filesystem::permissions(sockets, std::filesystem::perms::owner_all);
  std::vector<std::string> env = utf8_env();
  env.push_back("SCREENDIR=" + sockets);
  env.push_back("SHELL=/bin/sh");
  Launch launch;
  std::string program = QUELMOTH_SCREEN;
  launch.arguments = {"-c", screenrc, QUELMOTH_FAST_BINARY};
  const std::string tmux_socket = folder.path("tmux");
  TmuxServer tmux(tmux_socket);
  if (c.inside_tmux) {
    // tmux without its status line, so that its window is the whole 80x25.
    const std::string tmux_conf = folder.path("tmux.conf");
    write_file(tmux_conf, "set -g status off\n");
    program = QUELMOTH_TMUX;
    launch.arguments = {"-u", "-f", tmux_conf, "-S", tmux_socket, "new-session", QUELMOTH_SCREEN, "-c", screenrc,
                        QUELMOTH_FAST_BINARY};
  }
  PtyProgram screen(program, 80, 25, env, {}, launch);
  // The cells in the outer terminal's own background, and the first of them.
  auto outer_background = [&] {
    int count = 0;
    std::string first;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (screen.cell(column, row).background != VtermTerminal::kNotPc) continue;
        // Appended piece by piece: GCC 12 sees a false overlap in "(" + ... + ")".
        if (count++ == 0)
          first.append(" (").append(std::to_string(column)).append(", ").append(std::to_string(row)).append(")");
      }
    }
    return std::to_string(count) + first;
  };
  ASSERT_TRUE(reach_main_screen(screen)) << capture(screen, 25);
  // tmux may bring its copy of the screen a moment after the cursor.
  ASSERT_TRUE(screen.wait_for_screen(23, "Металл:", 5s)) << capture(screen, 25);
  EXPECT_EQ(outer_background(), "0") << "cells of the main screen in the outer terminal's background"
                                      << capture(screen, 25);
  // The buy menu is mostly blank.
  screen.send("b");
  ASSERT_TRUE(screen.wait_for_screen(1, "Что покупаем?", 5s)) << capture(screen, 25);
  EXPECT_EQ(outer_background(), "0") << "cells of the buy menu in the outer terminal's background"
                                      << capture(screen, 25);
  screen.send("\x1b");
  ASSERT_TRUE(screen.wait_for_screen(1, "Дата:2.1.2003", 5s)) << capture(screen, 25);
  screen.send("\x1b");
  EXPECT_EQ(screen.wait_exit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, GnuScreen, ::testing::ValuesIn(kGnuScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A program run before the game may have left mouse reporting on; a click
// then sends a report, which is no key: X10's ESC [ M and three bytes (a
// click at column 66 would be 'b', the buy screen), SGR's and urxvt's
// forms. The game shows nothing for them and goes on as before.
TEST(MouseReports, AClickIsNoKey) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env());
  ASSERT_TRUE(reach_main_screen(game));
  const Screen main = capture(game, 25);
  const std::size_t sent = game.output().size();
  for (std::string_view report : {"\x1b[M b%", "\x1b[M#b%", "\x1b[<0;66;5M", "\x1b[<0;66;5m", "\x1b[32;66;5M"}) {
    game.send(report);
    game.wait_until([] { return false; }, 150ms);
  }
  EXPECT_EQ(game.output().size(), sent) << "no output";
  EXPECT_EQ(capture(game, 25), main);
  game.send("n");
  EXPECT_TRUE(game.wait_for_text(1, "Дата:2.1.2003", 5s)) << "the next key is a key";
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(5s), 0);
}

// A closed terminal leaves no settings to compare: its device is gone and
// every call on it fails with EIO. What counts is that the game notices at
// once, wherever it is, instead of spinning on a dead terminal, and ends
// by the hang-up, as the kernel's SIGHUP would end it, whichever of the
// signal and the failed input it sees first; under nohup, with status 1.
TEST(TerminalGoesAway, TheGameEndsPromptlyByTheHangUp) {
  struct Case {
    const char* name;
    bool ignore_hangup;
    bool wait_for_main_screen;
    int runs;
    int status;
  };
  const Case cases[] = {
      {"on the main screen", false, true, 10, 128 + SIGHUP},
      {"in the middle of the rain", false, false, 3, 128 + SIGHUP},
      {"under nohup: EIO on the main screen", true, true, 1, 1},
      {"under nohup: EIO in the middle of the rain", true, false, 1, 1},
  };
  for (const Case& c : cases) {
    for (int run = 1; run <= c.runs; ++run) {
      SCOPED_TRACE(std::string(c.name) + ", run " + std::to_string(run));
      PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env(), {}, with_hangup_ignored(c.ignore_hangup));
      if (c.wait_for_main_screen) {
        ASSERT_TRUE(reach_main_screen(game));
      } else {
        ASSERT_TRUE(game.wait_until([&] { return game.output().size() > 2000; }, 10s));
      }
      game.close_terminal();
      EXPECT_EQ(game.wait_exit(3s), c.status);
      EXPECT_EQ(game.ending_signal(), c.status > 128 ? SIGHUP : 0);
    }
  }
}

TEST(NoUsableTerminal, TermUnsetOrDumbSaysSoOnOneLineAndFails) {
  const std::vector<std::string> cases[] = {
      {"LANG=C.UTF-8", "HOME=/tmp"},
      {"TERM=dumb", "LANG=C.UTF-8", "HOME=/tmp"},
      {"TERM=", "LANG=C.UTF-8", "HOME=/tmp"},
  };
  for (const auto& env : cases) {
    SCOPED_TRACE(env[0]);
    PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, env);
    EXPECT_EQ(game.wait_exit(5s), 1);
    EXPECT_TRUE(same_settings(game.settings(), game.settings_before()));
    EXPECT_EQ(game.output().find('\x1b'), std::string::npos) << "nothing a dumb terminal cannot show";
    EXPECT_EQ(game.output(), "quelmoth: the terminal type (TERM) is unset or dumb; a colour terminal is needed\r\n");
  }
}

// ---------------------------------------------------------------------------
// Ctrl-Z, and the shell's fg (here: SIGCONT, with the shell's output shown
// meanwhile).

// Stops the game with the suspend key, checks that the terminal is the
// player's while it is stopped, lets a shell write over the screen and
// continues the game.
void suspend_and_continue(PtyProgram& game) {
  game.send("\x1a");
  ASSERT_TRUE(game.wait_for_state('T', 5s)) << "state " << game.process_state();
  game.wait_until([] { return false; }, 100ms);  // whatever else was on its way
  EXPECT_TRUE(same_settings(game.settings(), game.settings_before())) << "the shell's settings while stopped";
  EXPECT_TRUE(ends_with(game.output(), kRestore));
  game.show("\x1b[2J\x1b[H[1]+  Stopped    quelmoth\r\n$ fg\r\n");
  kill(game.pid(), SIGCONT);
}

TEST(Suspend, CtrlZGivesTheTerminalBackAndFgRepaintsTheMainScreen) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env(), {}, as_job());
  ASSERT_TRUE(reach_main_screen(game));
  Screen before = capture(game, 25);

  suspend_and_continue(game);
  EXPECT_TRUE(game.wait_until([&] { return capture(game, 25) == before; }, 5s)) << "the whole screen again";
  EXPECT_FALSE(same_settings(game.settings(), game.settings_before())) << "raw again";

  game.send("n");
  EXPECT_TRUE(game.wait_for_text(1, "Дата:2.1.2003", 5s)) << "the game carries on";
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(5s), 0);
  EXPECT_TRUE(same_settings(game.settings(), game.settings_before()));
}

TEST(Suspend, InTheMiddleOfATypedLineTheLineGoesOn) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env(), {}, as_job());
  ASSERT_TRUE(reach_main_screen(game));
  const int stock = machine_gun_stock(game);
  game.send("b");
  ASSERT_TRUE(game.wait_for_text(1, "Что покупаем?", 5s));
  game.send("3");
  ASSERT_TRUE(game.wait_until([&] { return game.screen_contains("Сколько покупаем:"); }, 5s));
  game.send("1");
  ASSERT_TRUE(game.wait_until([&] { return game.screen_contains("Сколько покупаем:1"); }, 5s));
  Screen before = capture(game, 25);

  suspend_and_continue(game);
  EXPECT_TRUE(game.wait_until([&] { return capture(game, 25) == before; }, 5s));
  game.send("\r");
  ASSERT_TRUE(reach_main_screen(game, 5s));
  EXPECT_EQ(machine_gun_stock(game), stock + 1) << "the line typed before the stop was bought";
  game.send("\x03");
  EXPECT_EQ(game.wait_exit(5s), 128 + SIGINT);
  EXPECT_TRUE(same_settings(game.settings(), game.settings_before()));
}

// The shipped binary with its real clock: the intro's first pause lasts
// 34 seconds, so a stop during it is a stop in the middle of a pause.
TEST(Suspend, InTheMiddleOfAPauseThePauseGoesOn) {
  PtyProgram game(QUELMOTH_BINARY, 80, 25, utf8_env(), {}, as_job());
  // The rain is over when the output has been quiet for a while.
  std::size_t seen = 0;
  auto quiet_since = std::chrono::steady_clock::now();
  ASSERT_TRUE(game.wait_until(
      [&] {
        auto now = std::chrono::steady_clock::now();
        if (game.output().size() != seen) {
          seen = game.output().size();
          quiet_since = now;
        }
        return seen > 14000 && now - quiet_since > 1500ms;
      },
      20s));
  Screen rain = capture(game, 25);

  suspend_and_continue(game);
  EXPECT_TRUE(game.wait_until([&] { return capture(game, 25) == rain; }, 5s)) << "the rain as it fell";
  game.wait_until([] { return false; }, 500ms);
  EXPECT_EQ(capture(game, 25), rain) << "still in the pause";
  EXPECT_FALSE(game.screen_contains("Welcome"));
  kill(game.pid(), SIGTERM);
  EXPECT_EQ(game.wait_exit(5s), 128 + SIGTERM);
  EXPECT_TRUE(same_settings(game.settings(), game.settings_before()));
}

// ---------------------------------------------------------------------------
// Resizing.

// The notice's lines on a terminal of `columns` x `rows`.
std::string size_of(int columns, int rows) { return std::to_string(columns) + "x" + std::to_string(rows) + ")"; }
std::string notice_russian(int columns, int rows) {
  return "Увеличьте окно хотя бы до 80x25 (сейчас " + size_of(columns, rows);
}
std::string notice_english(int columns, int rows) {
  return "Please enlarge the window to at least 80x25 (now " + size_of(columns, rows);
}

// A row of the notice: `text` at `column`, blanks around it.
std::string notice_row(int columns, int column, const std::string& text) {
  std::string row = blanks(column - 1) + text;
  int glyphs = 0;
  for (unsigned char ch : row)
    if ((ch & 0xC0) != 0x80) ++glyphs;
  return row + blanks(columns - glyphs);
}

// The first `n` characters of a UTF-8 text.
std::string first_glyphs(const std::string& utf8, int n) {
  std::size_t i = 0;
  for (int k = 0; k < n && i < utf8.size(); ++k) {
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
  }
  return utf8.substr(0, i);
}

struct NoticeCase {
  int columns, rows;
  // Where each line stands; row 0 for a line that does not fit.
  int russian_column, russian_row, russian_length;
  int english_column, english_row, english_length;
};

const NoticeCase kNotices[] = {
    {60, 20, 8, 10, 46, 3, 11, 55},
    {79, 25, 17, 12, 46, 13, 13, 55},
    {80, 24, 18, 12, 46, 13, 13, 55},  // where most terminals open
    {20, 4, 1, 2, 20, 1, 3, 20},       // cut at the edge, never wrapped
    {40, 2, 1, 1, 40, 1, 2, 40},
    {30, 1, 1, 1, 30, 0, 0, 0},  // one row: the Russian line only
};

Screen expected_notice(const NoticeCase& c) {
  Screen s;
  for (int r = 1; r <= c.rows; ++r) {
    if (r == c.russian_row) {
      const std::string line = first_glyphs(notice_russian(c.columns, c.rows), c.russian_length);
      s.rows.push_back(notice_row(c.columns, c.russian_column, line));
    } else if (r == c.english_row) {
      const std::string line = first_glyphs(notice_english(c.columns, c.rows), c.english_length);
      s.rows.push_back(notice_row(c.columns, c.english_column, line));
    } else {
      s.rows.push_back(blanks(c.columns));
    }
  }
  return s;
}

bool shows_notice(const PtyProgram& game, const NoticeCase& c) {
  Screen now = capture(game, c.rows);
  return now.rows == expected_notice(c).rows;
}

TEST(Resize, BelowTheGamesSizeTheNoticeStandsCentredAsFarAsItFits) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env());
  ASSERT_TRUE(reach_main_screen(game));
  Screen main = capture(game, 25);
  for (const NoticeCase& c : kNotices) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    game.resize(c.columns, c.rows);
    EXPECT_TRUE(game.wait_until([&] { return shows_notice(game, c); }, 5s)) << capture(game, c.rows);
  }
  game.resize(80, 25);
  EXPECT_TRUE(game.wait_until([&] { return capture(game, 25) == main; }, 5s)) << "the game exactly";
}

TEST(Resize, To60x20AndBackTo100x30ShowsTheNoticeThenTheGameExactly) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env());
  ASSERT_TRUE(reach_main_screen(game));
  Screen main = capture(game, 25);

  game.resize(60, 20);
  ASSERT_TRUE(game.wait_until([&] { return shows_notice(game, kNotices[0]); }, 5s));
  EXPECT_FALSE(same_settings(game.settings(), game.settings_before())) << "the game goes on waiting in raw mode";

  game.resize(100, 30);
  Screen expected;
  for (const std::string& row : main.rows) expected.rows.push_back(row + blanks(20));
  for (int r = 26; r <= 30; ++r) expected.rows.push_back(blanks(100));
  expected.cursor = main.cursor;
  EXPECT_TRUE(game.wait_until([&] { return capture(game, 30) == expected; }, 5s))
      << "the game in the top-left 80x25, nothing beside or below it";

  game.send("n");
  EXPECT_TRUE(game.wait_for_text(1, "Дата:2.1.2003", 5s));
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(5s), 0);
  EXPECT_TRUE(same_settings(game.settings(), game.settings_before()));
}

TEST(Resize, KeysTypedBehindTheNoticeWaitForTheGame) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env());
  ASSERT_TRUE(reach_main_screen(game));
  game.resize(60, 20);
  ASSERT_TRUE(game.wait_until([&] { return shows_notice(game, kNotices[0]); }, 5s));
  const std::size_t sent = game.output().size();
  game.send("nn");
  game.wait_until([] { return false; }, 300ms);
  EXPECT_EQ(game.output().size(), sent) << "the game does not go on behind the notice";

  game.resize(80, 25);
  EXPECT_TRUE(game.wait_for_text(1, "Дата:3.1.2003", 5s)) << "both days, once there is room: " << game.row_text(1);
}

// The notice holds the game itself, not only its drawing: a save typed
// behind it writes no file until there is room again, and then saves the
// game as it stood.
TEST(Resize, ASaveTypedBehindTheNoticeWritesNoFileUntilThereIsRoom) {
  DiskFolder folder;
  Launch in_folder;
  in_folder.folder = folder.path().string();
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, utf8_env(), {}, in_folder);
  ASSERT_TRUE(reach_main_screen(game));
  const int money = number_after(game, 1, "Деньги:");
  const int machine_guns = machine_gun_stock(game);

  game.resize(60, 20);
  ASSERT_TRUE(game.wait_until([&] { return shows_notice(game, kNotices[0]); }, 5s));
  game.send("vheld\r");
  ASSERT_TRUE(game.wait_until([&] { return game.unread() == 0; }, 5s)) << "the game reads the keys";
  EXPECT_FALSE(game.wait_until([&] { return !folder.names().empty(); }, 1s)) << "a file behind the notice";

  // Fourteen lines, each ending in CR LF, once the file is written in full.
  std::string saved;
  game.resize(80, 25);
  ASSERT_TRUE(game.wait_until(
      [&] {
        saved = read_file(folder.path("held"));
        return saved.ends_with("\r\n") && std::count(saved.begin(), saved.end(), '\n') == 14;
      },
      5s))
      << saved;
  std::istringstream lines(saved);
  std::vector<int> values(std::istream_iterator<int>(lines), {});
  ASSERT_EQ(values.size(), 14u) << saved;
  EXPECT_EQ(values[4], machine_guns) << "line 5: the stock of machine guns";
  EXPECT_EQ(values[13], money) << "line 14: the money";
}

TEST(Resize, AGameStartedTooSmallWaitsBehindTheNotice) {
  PtyProgram game(QUELMOTH_FAST_BINARY, 60, 20, utf8_env());
  ASSERT_TRUE(game.wait_until([&] { return shows_notice(game, kNotices[0]); }, 5s));
  game.wait_until([] { return false; }, 300ms);
  EXPECT_TRUE(shows_notice(game, kNotices[0])) << "no rain behind it";
  game.resize(80, 25);
  EXPECT_TRUE(reach_main_screen(game));
}

// ---------------------------------------------------------------------------
// A terminal that speaks KOI8-R, by its locale.

std::string koi8r(std::string_view utf8) {
  CharsetConverter to_koi8r("KOI8-R", "UTF-8");
  return to_koi8r.convert_whole(utf8).value_or("<none>");
}

// A name typed in Cyrillic on a KOI8-R terminal is a KOI8-R file name,
// which `ls` in that locale shows as typed; loading it by the same name
// finds it.
TEST(Charset, AKoi8rTerminalSavesUnderTheKoi8rName) {
  const std::string locales = QUELMOTH_TEST_LOCALES;
  DiskFolder folder;
  Launch launch = speaking("KOI8-R");
  launch.folder = folder.path().string();
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25,
                  {"TERM=xterm-256color", "LANG=ru_RU.KOI8-R", "LOCPATH=" + locales, "HOME=/tmp"}, {}, launch);
  ASSERT_TRUE(reach_main_screen(game));
  game.send("v");
  ASSERT_TRUE(game.wait_until([&] { return game.screen_contains("Введите имя файла:"); }, 5s));
  game.type("игра\r");
  ASSERT_TRUE(game.wait_until([&] { return !folder.names().empty(); }, 5s));
  EXPECT_EQ(folder.names(), std::set<std::string>{koi8r("игра")}) << "not the UTF-8 name";
  ASSERT_TRUE(reach_main_screen(game, 5s));
  game.send("l");
  ASSERT_TRUE(game.wait_until([&] { return game.screen_contains("Введите имя файла:"); }, 5s));
  game.type("игра\r");
  ASSERT_TRUE(reach_main_screen(game, 5s));
  EXPECT_FALSE(game.screen_contains("File not found!"));
  game.send("\x1b");
  EXPECT_EQ(game.wait_exit(5s), 0);
}

TEST(Charset, AKoi8rTerminalShowsTheCyrillicLabelsAndTypesCyrillic) {
  const std::string locales = QUELMOTH_TEST_LOCALES;
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25,
                  {"TERM=xterm-256color", "LANG=ru_RU.KOI8-R", "LOCPATH=" + locales, "HOME=/tmp"}, {},
                  speaking("KOI8-R"));
  ASSERT_TRUE(reach_main_screen(game));
  EXPECT_NE(game.row_text(1).find("Деньги:"), std::string::npos) << game.row_text(1);
  EXPECT_NE(game.row_text(5).find("Купить.(b)"), std::string::npos) << game.row_text(5);
  EXPECT_NE(game.row_text(11).find("Пулемёты:"), std::string::npos) << game.row_text(11);
  EXPECT_NE(game.row_text(17).find("Товары на складе:"), std::string::npos) << game.row_text(17);
  EXPECT_NE(game.output().find(koi8r("Товары на складе:")), std::string::npos) << "sent in KOI8-R";
  EXPECT_EQ(game.output().find("Товары"), std::string::npos) << "not in UTF-8";

  game.send("b");
  ASSERT_TRUE(game.wait_for_text(1, "Что покупаем?", 5s));
  game.send("3");
  ASSERT_TRUE(game.wait_until([&] { return game.screen_contains("Сколько покупаем:"); }, 5s));
  game.type("1жЁ");
  EXPECT_TRUE(game.wait_until([&] { return game.screen_contains("Сколько покупаем:1жЁ"); }, 5s))
      << "typed in KOI8-R, echoed in KOI8-R";
  game.send("\x03");
  EXPECT_EQ(game.wait_exit(5s), 128 + SIGINT);
  EXPECT_TRUE(same_settings(game.settings(), game.settings_before()));
}

}  // namespace
}  // namespace quelmoth::testing

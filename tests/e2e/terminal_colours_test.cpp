// The real terminal session on a pseudo-terminal, its colour table chosen
// by TERM and COLORTERM: the sequence of every PC colour at each depth,
// and what a terminal emulator then shows.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "platform/terminal/tty/terminal_session.h"
#include "tests/support/fake_devices.h"
#include "tests/support/pty_pair.h"
#include "tests/support/vterm_terminal.h"

namespace quelmoth::testing {
namespace {

// Drives the real console and terminal session over a pseudo-terminal for each row of a table of
// terminal types, and checks both the raw colour bytes and the picture they produce. Each row sets
// the environment before the session is built, so the session picks its colours from that row. The
// test then writes letters through the console, takes the bytes from the terminal's side, compares
// them with the row's table and feeds them to an emulator. Every byte taken has to be fed on in
// order, or the emulator's cursor and colours fall out of step with the session's.
class Environment {
 public:
  Environment(const char* term, const char* colorterm) {
    setenv("TERM", term, 1);
    // An empty value removes the variable, so one inherited from the test runner cannot raise the
    // depth under test.
    if (*colorterm) {
      setenv("COLORTERM", colorterm, 1);
    } else {
      unsetenv("COLORTERM");
    }
  }
  // TERM keeps its last value; the next case overwrites it.
  ~Environment() { unsetenv("COLORTERM"); }
};

struct DepthCase {
  const char* term;
  const char* colorterm;
  bool bold_is_bright;  // the Linux console shows bold 30..37 as the bright colours
  // From light grey to each PC foreground 0..15, on black.
  std::array<const char*, 16> sgr;
};

constexpr std::array<const char*, 16> kTrueColor = {
    "\x1b[38;2;0;0;0m",      "\x1b[38;2;0;0;170m",    "\x1b[38;2;0;170;0m",    "\x1b[38;2;0;170;170m",
    "\x1b[38;2;170;0;0m",    "\x1b[38;2;170;0;170m",  "\x1b[38;2;170;85;0m",   "",
    "\x1b[38;2;85;85;85m",   "\x1b[38;2;85;85;255m",  "\x1b[38;2;85;255;85m",  "\x1b[38;2;85;255;255m",
    "\x1b[38;2;255;85;85m",  "\x1b[38;2;255;85;255m", "\x1b[38;2;255;255;85m", "\x1b[38;2;255;255;255m",
};
// Cube entries are 16 + 36r + 6g + b with levels 0 to 5: brown 170,85,0 has levels 3,1,0, giving
// 16 + 108 + 6 = 130. Dark grey uses the grey ramp instead, at 240.
constexpr std::array<const char*, 16> kIndexed256 = {
    "\x1b[38;5;16m", "\x1b[38;5;19m", "\x1b[38;5;34m",  "\x1b[38;5;37m",  "\x1b[38;5;124m", "\x1b[38;5;127m",
    "\x1b[38;5;130m", "",             "\x1b[38;5;240m", "\x1b[38;5;63m",  "\x1b[38;5;83m",  "\x1b[38;5;87m",
    "\x1b[38;5;203m", "\x1b[38;5;207m", "\x1b[38;5;227m", "\x1b[38;5;231m",
};
// PC numbering has blue as 1 and red as 4, ANSI the reverse, so PC 1 is 34 and PC 4 is 31.
constexpr std::array<const char*, 16> kSixteen = {
    "\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m",
};
constexpr std::array<const char*, 16> kLinuxConsole = {
    "\x1b[30m",   "\x1b[34m",   "\x1b[32m",   "\x1b[36m",   "\x1b[31m",   "\x1b[35m",   "\x1b[33m",   "",
    "\x1b[1;30m", "\x1b[1;34m", "\x1b[1;32m", "\x1b[1;36m", "\x1b[1;31m", "\x1b[1;35m", "\x1b[1;33m", "\x1b[1;37m",
};

// The two linux rows share a table: COLORTERM does not raise the depth there.
const DepthCase kDepths[] = {
    {"xterm-256color", "truecolor", false, kTrueColor},
    {"xterm-256color", "24bit", false, kTrueColor},
    {"xterm-256color", "", false, kIndexed256},
    {"rxvt-unicode-256color", "", false, kIndexed256},
    {"xterm", "", false, kSixteen},
    {"linux", "", true, kLinuxConsole},
    {"linux", "truecolor", true, kLinuxConsole},
};

TEST(SessionColours, EveryPcColourAtTheDepthTheEnvironmentNames) {
  for (const DepthCase& d : kDepths) {
    SCOPED_TRACE(std::string(d.term) + " COLORTERM=" + d.colorterm);
    Environment env(d.term, d.colorterm);
    PtyPair pty(80, 25);
    pty.type("\x1b[1;1R");  // the answer to the session's cursor query, ahead of time
    TerminalSession session(pty.program_side(), pty.program_side(), ClockSpeed::Fast);
    RecordingSpeaker speaker(session.clock());
    Console console(session.display(), session.keyboard(), session.clock(), speaker);
    console.open_console();
    console.key_waiting();
    VtermTerminal term(80, 25, d.bold_is_bright);
    term.feed(pty.take());

    for (int fg = 0; fg < 16; ++fg) {
      SCOPED_TRACE(fg);
      // Puts the terminal back to steady light grey after the last round's blinking letter, the
      // state the tables start from.
      console.set_color(7);
      console.write_text("x"_cp866);
      console.key_waiting();  // the game waits: what it wrote goes out
      // Emptied here so that the next take holds the second letter's output alone.
      term.feed(pty.take());
      console.set_color(static_cast<std::uint8_t>(fg));
      console.write_text("X"_cp866);
      console.key_waiting();
      std::string bytes = pty.take();
      EXPECT_EQ(bytes, std::string(d.sgr[static_cast<std::size_t>(fg)]) + "X");
      term.feed(bytes);
      // Each round writes two letters on row 1, so colour 0 lands in column 2 and colour 15 in
      // column 32.
      VtermTerminal::Look look = term.cell(2 * fg + 2, 1);
      EXPECT_EQ(look.glyph, U'X');
      EXPECT_EQ(look.foreground, fg);
      EXPECT_EQ(look.background, 0) << "black painted explicitly";
      EXPECT_FALSE(look.blink);
      // Blinking, as the game's codes of 16 and more give it.
      console.move_to(2 * fg + 2, 3);
      console.set_color(static_cast<std::uint8_t>(fg + 16));
      console.write_text("B"_cp866);
      console.key_waiting();
      term.feed(pty.take());
      look = term.cell(2 * fg + 2, 3);
      EXPECT_EQ(look.foreground, fg);
      EXPECT_TRUE(look.blink);
      // Returns to row 1 for the next round; these bytes leave with its first letter, outside the
      // exact comparison.
      console.move_to(2 * fg + 3, 1);
    }
  }
}

}  // namespace
}  // namespace quelmoth::testing

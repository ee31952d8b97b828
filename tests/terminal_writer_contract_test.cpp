// The writer against a real terminal emulator (libvterm): random console
// operations on a real Console, the writer's bytes fed into the emulator,
// and at every wait of the game every cell, its colours and the cursor
// compared with the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp866.h"
#include "platform/terminal/output/terminal_writer.h"
#include "tests/support/fake_devices.h"
#include "tests/support/vterm_terminal.h"

namespace quelmoth::testing {
namespace {

// What the terminal showed before the game: some text in every cell, so
// that a glyph or a scroll in the wrong place shows.
char32_t old_text(int column, int row) { return U'a' + static_cast<char32_t>((column * 7 + row * 3) % 26); }

std::string old_screen_bytes(int columns, int rows, Position cursor) {
  std::string bytes;
  for (int row = 1; row <= rows; ++row) {
    bytes += "\x1b[" + std::to_string(row) + ";1H";
    for (int column = 1; column <= columns; ++column) bytes += static_cast<char>(old_text(column, row));
  }
  // The shell leaves odd attributes and a hidden cursor; the game must not inherit them.
  bytes += "\x1b[1;4;7;31m\x1b[?25l";
  bytes += "\x1b[" + std::to_string(cursor.row) + ";" + std::to_string(cursor.column) + "H";
  return bytes;
}

// The terminal's text outside what the model decides: the old screen,
// moved by the scrolls and blanked by the clears, and beside and below the
// game's 80x25. `decided` marks the game's cells the model has written.
class OldText {
 public:
  OldText(int columns, int rows) : columns_(columns), rows_(rows) {
    for (int row = 1; row <= rows; ++row) {
      std::u32string line;
      for (int column = 1; column <= columns; ++column) line += old_text(column, row);
      glyphs_.push_back(line);
    }
    decided_.assign(kRows, std::vector<bool>(kColumns, false));
  }

  // The whole terminal scrolls up `lines` before the game's scroll region exists.
  void scroll_terminal(int lines) {
    for (int i = 0; i < lines; ++i) {
      glyphs_.erase(glyphs_.begin());
      glyphs_.push_back(std::u32string(static_cast<std::size_t>(columns_), U' '));
    }
  }
  void written(Position p) { decided_[p.row - 1][p.column - 1] = true; }
  // Rows 1..25 scroll across the terminal's full width.
  void scrolled() {
    glyphs_.erase(glyphs_.begin());
    glyphs_.insert(glyphs_.begin() + (kRows - 1), std::u32string(static_cast<std::size_t>(columns_), U' '));
    decided_.erase(decided_.begin());
    decided_.push_back(std::vector<bool>(kColumns, true));
  }
  void cleared() {
    for (auto& line : glyphs_) line.assign(line.size(), U' ');
    for (auto& row : decided_) row.assign(row.size(), true);
  }

  bool decided(int column, int row) const {
    return column <= kColumns && row <= kRows && decided_[row - 1][column - 1];
  }
  char32_t glyph(int column, int row) const { return glyphs_[row - 1][column - 1]; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  int columns_, rows_;
  std::vector<std::u32string> glyphs_;
  std::vector<std::vector<bool>> decided_;
};

// Passes everything on to the writer and keeps OldText up to date; at
// each wait, once the writer has sent its bytes, calls `at_wait`.
class Watching : public Display {
 public:
  Watching(TerminalWriter& writer, OldText& old, Position start) : writer_(writer), old_(old), start_(start) {}
  std::function<void()> at_wait;
  Position open(const ScreenModel& model) override {
    if (start_.row > kRows) old_.scroll_terminal(start_.row - kRows);
    return writer_.open(model);
  }
  void cell_written(Position p, Cell c) override {
    writer_.cell_written(p, c);
    old_.written(p);
  }
  void scrolled(std::uint8_t a) override {
    writer_.scrolled(a);
    old_.scrolled();
  }
  void cleared(std::uint8_t a) override {
    writer_.cleared(a);
    old_.cleared();
  }
  void cursor_moved(Position p) override { writer_.cursor_moved(p); }
  void flush() override {
    writer_.flush();
    if (at_wait) at_wait();
  }

 private:
  TerminalWriter& writer_;
  OldText& old_;
  Position start_;
};

std::string describe(const VtermTerminal::Look& l) {
  std::ostringstream s;
  s << "U+" << std::hex << static_cast<std::uint32_t>(l.glyph) << std::dec << " fg " << l.foreground << " bg "
    << l.background << (l.blink ? " blink" : "") << (l.bold ? " bold" : "") << (l.underline ? " underline" : "")
    << (l.reverse ? " reverse" : "");
  return s.str();
}

// One cell of the model as the terminal must show it. A blank shows only
// its background, so its foreground and blink are not compared, except
// under the cursor, which terminals draw in the cell's foreground.
::testing::AssertionResult shows(const VtermTerminal::Look& got, Cell want, ColorDepth depth, bool under_cursor) {
  char32_t glyph = cp866_to_unicode(want.ch);
  int fg = want.attr & 0x0F, bg = (want.attr >> 4) & 0x07;
  bool blink = (want.attr & kBlinkBit) != 0;
  bool ok = got.glyph == glyph && got.background == bg && !got.underline && !got.reverse;
  if (glyph != U' ' || under_cursor) {
    bool bold = depth == ColorDepth::LinuxConsole && fg >= 8;
    ok = ok && got.foreground == fg && got.blink == blink && got.bold == bold;
  }
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shows " << describe(got) << ", model has byte " << int(want.ch)
                                       << " attr " << int(want.attr);
}

// The whole terminal against the model and the old text, and the cursor.
::testing::AssertionResult terminal_matches(const VtermTerminal& term, const ScreenModel& model,
                                            const OldText& old, ColorDepth depth) {
  for (int row = 1; row <= term.rows(); ++row) {
    for (int column = 1; column <= term.columns(); ++column) {
      VtermTerminal::Look got = term.cell(column, row);
      if (old.decided(column, row)) {
        const bool under_cursor = Position{column, row} == model.cursor;
        if (auto r = shows(got, model.at(column, row), depth, under_cursor); !r)
          return r << " at (" << column << ", " << row << ")";
      } else if (got.glyph != old.glyph(column, row)) {
        return ::testing::AssertionFailure() << "at (" << column << ", " << row << ") shows " << describe(got)
                                             << " where U+" << std::hex
                                             << static_cast<std::uint32_t>(old.glyph(column, row)) << " was";
      }
    }
  }
  if (term.cursor() != model.cursor)
    return ::testing::AssertionFailure() << "terminal cursor (" << term.cursor().column << ", "
                                         << term.cursor().row << "), model cursor (" << model.cursor.column
                                         << ", " << model.cursor.row << ")";
  if (!term.cursor_visible()) return ::testing::AssertionFailure() << "cursor hidden";
  if (term.used_alternate_screen()) return ::testing::AssertionFailure() << "alternate screen used";
  return ::testing::AssertionSuccess();
}

struct Setup {
  const char* name;
  int columns, rows;
  Position start;  // the terminal's cursor when the game starts
  ColorDepth depth;
  // Default: the terminal erases in its own colours (GNU screen), and the
  // writer is told so.
  BackgroundErase erase = BackgroundErase::Fills;
  friend void PrintTo(const Setup& s, std::ostream* os) { *os << s.name; }
};

constexpr Setup kSetups[] = {
    {"Ansi16_80x25", 80, 25, {12, 7}, ColorDepth::Ansi16},
    {"Ansi16_100x30", 100, 30, {5, 3}, ColorDepth::Ansi16},
    {"Ansi16_80x40_PromptOnLastRow", 80, 40, {3, 40}, ColorDepth::Ansi16},
    {"Ansi16_90x36_CursorBelowRow25", 90, 36, {88, 31}, ColorDepth::Ansi16},
    {"TrueColor_100x30", 100, 30, {1, 1}, ColorDepth::TrueColor},
    {"Indexed256_100x30", 100, 30, {7, 9}, ColorDepth::Indexed256},
    {"LinuxConsole_80x25", 80, 25, {1, 25}, ColorDepth::LinuxConsole},
    {"NoBackgroundErase_Ansi16_80x25", 80, 25, {12, 7}, ColorDepth::Ansi16, BackgroundErase::Default},
    {"NoBackgroundErase_Indexed256_100x30", 100, 30, {7, 9}, ColorDepth::Indexed256, BackgroundErase::Default},
    {"NoBackgroundErase_TrueColor_90x36_CursorBelowRow25", 90, 36, {88, 31}, ColorDepth::TrueColor,
     BackgroundErase::Default},
};

constexpr unsigned kSeeds[] = {1, 7, 42, 1234, 99991};
constexpr int kOperations = 250;

// The game on a terminal emulator that already shows a shell's screen.
class EmulatedGame {
 public:
  explicit EmulatedGame(const Setup& s)
      : setup(s),
        term(s.columns, s.rows, s.depth == ColorDepth::LinuxConsole, s.erase == BackgroundErase::Fills),
        writer(
            [this](std::string_view bytes) {
              for (std::size_t at = bytes.find("\x1b[2J"); at != std::string_view::npos;
                   at = bytes.find("\x1b[2J", at + 1))
                ++clears_sent;
              term.feed(bytes);
            },
            s.depth, utf8_glyph_table(), s.erase),
        old(s.columns, s.rows),
        watching(writer, old, s.start) {
    term.feed(old_screen_bytes(s.columns, s.rows, s.start));
    writer.set_terminal(s.start, s.columns, s.rows);
    console.open_console();
    watching.at_wait = [this] { check_at_wait(); };
  }

  ::testing::AssertionResult matches() const { return terminal_matches(term, console.screen(), old, setup.depth); }

  // The game waits without a key to read: the terminal is current now.
  void wait() { console.key_waiting(); }

  // The first wait at which the terminal did not show the model, or
  // scrolled rows below the game; empty while every wait was right.
  std::string failure;
  int waits = 0;
  int clears_sent = 0;  // ED 2 in the writer's bytes
  // Off until the start, which scrolls a tall terminal's prompt up on purpose, is over.
  bool watch_scrolls = false;

 private:
  void check_at_wait() {
    ++waits;
    if (!failure.empty()) return;
    if (auto r = matches(); !r) failure = r.message();
    if (watch_scrolls && term.lowest_row_scrolled() > kRows) failure = "the rows below the game scrolled";
  }

 public:
  Setup setup;
  VtermTerminal term;
  TerminalWriter writer;
  OldText old;
  Watching watching;
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingSpeaker speaker{clock};
  Console console{watching, keyboard, clock, speaker};
};

// Random console operations, each described for the failure message.
class Operations {
 public:
  Operations(unsigned seed, EmulatedGame& game) : rng_(seed), game_(game), c_(game.console) {}

  std::string run_one() {
    int kind = below(112);
    if (kind >= 100) return wait(kind);
    if (kind < 3) {
      c_.clear_screen();
      return "clear_screen";
    }
    if (kind < 18) {
      Position p = kind < 6 ? Position{80, 1 + below(25)} : kind < 8 ? Position{80, 25} : Position{1 + below(80), 1 + below(25)};
      c_.move_to(p.column, p.row);
      return "move_to(" + std::to_string(p.column) + ", " + std::to_string(p.row) + ")";
    }
    if (kind < 33) {
      auto code = static_cast<std::uint8_t>(below(256));
      c_.set_color(code);
      return "set_color(" + std::to_string(code) + ")";
    }
    if (kind < 65) return write(1 + below(8));
    if (kind < 73) return write(80 + below(320));  // wraps and scrolls
    if (kind < 83) {
      c_.new_line();
      return "new_line";
    }
    if (kind < 88) {
      auto value = static_cast<std::int16_t>(below(65536) - 32768);
      c_.write_number(value);
      return "write_number(" + std::to_string(value) + ")";
    }
    if (kind < 93) return rain(50 + below(400));
    return read_line();
  }

 private:
  int below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  std::string write(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(below(256));
    c_.write_text(Cp866Text::from_bytes(text));
    return "write_text of " + std::to_string(length) + " random bytes";
  }

  std::string rain(int count) {
    for (int i = 0; i < count; ++i) {
      c_.set_color(10);
      c_.write_text(Cp866Text::of_code(static_cast<std::uint8_t>(32 + below(200))));
    }
    return std::to_string(count) + " rain characters";
  }

  // The ways the game waits, each a moment the terminal must be current.
  std::string wait(int kind) {
    if (kind < 105) {
      auto ms = static_cast<std::uint16_t>(1 + below(2000));
      c_.delay_ms(ms);
      return "delay_ms(" + std::to_string(ms) + ")";
    }
    if (kind < 108) {
      c_.key_waiting();
      return "key_waiting with no key";
    }
    if (kind < 110) {
      c_.beep();
      return "beep";
    }
    game_.keyboard.at(game_.clock.now_ms() + 50, KeyPress{'k', 0});
    c_.read_key();
    return "read_key of a key pressed 50 ms later";
  }

  // Typing with Backspace, Esc, ignored controls and arrow keys, then
  // Enter; some keys come at once, others after a wait for them.
  std::string read_line() {
    int keys = below(120);
    std::uint64_t time = game_.clock.now_ms();
    for (int i = 0; i < keys; ++i) {
      time += static_cast<std::uint64_t>(below(4) == 0 ? 30 : 0);
      int k = below(20);
      KeyPress key{static_cast<std::uint8_t>(32 + below(224)), 0};
      if (k == 0) key = {kKeyBackspace, 0};
      if (k == 1 && below(4) == 0) key = {kKeyEsc, 0};
      if (k == 2) key = {0, 75};  // left arrow
      if (k == 3) key = {9, 0};   // Tab, ignored
      game_.keyboard.at(time, key);
    }
    game_.keyboard.at(time, KeyPress{kKeyEnter, 0});
    c_.read_line();
    return "read_line of " + std::to_string(keys) + " keys";
  }

  std::mt19937 rng_;
  EmulatedGame& game_;
  Console& c_;
};

class WriterContract : public ::testing::TestWithParam<std::tuple<Setup, unsigned>> {};

TEST_P(WriterContract, TerminalShowsTheModelAtEveryWait) {
  const auto& [setup, seed] = GetParam();
  EmulatedGame game(setup);
  game.wait();
  ASSERT_EQ(game.failure, "") << "after open_console";
  game.term.forget_scrolls();
  game.watch_scrolls = true;

  Operations operations(seed, game);
  for (int i = 0; i < kOperations; ++i) {
    std::string what = operations.run_one();
    ASSERT_EQ(game.failure, "") << "at a wait up to operation " << i << ": " << what;
  }
  game.wait();
  EXPECT_EQ(game.failure, "") << "at the last wait";
  EXPECT_GT(game.waits, kOperations / 10) << "the operations waited too seldom to test much";
  // The first clear blanks the shell's text; from then on the terminal
  // shows only what the game drew, and a clear is sent as differences,
  // never as a blank frame.
  EXPECT_LE(game.clears_sent, 1);
}

std::string setup_name(const ::testing::TestParamInfo<WriterContract::ParamType>& info) {
  return std::string(std::get<0>(info.param).name) + "_seed" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Terminals, WriterContract,
                         ::testing::Combine(::testing::ValuesIn(kSetups), ::testing::ValuesIn(kSeeds)), setup_name);

// Every attribute byte several times over in random order, so that many
// changes between attributes go through the writer, at every depth.
TEST(WriterOnEmulator, EveryAttributeShowsAsOnThePc) {
  for (ColorDepth depth :
       {ColorDepth::Ansi16, ColorDepth::Indexed256, ColorDepth::TrueColor, ColorDepth::LinuxConsole}) {
    SCOPED_TRACE(static_cast<int>(depth));
    VtermTerminal term(kColumns, kRows, depth == ColorDepth::LinuxConsole);
    TerminalWriter writer([&term](std::string_view bytes) { term.feed(bytes); }, depth);
    writer.set_terminal({1, 1}, kColumns, kRows);
    ScreenModel model;
    writer.open(model);
    std::mt19937 rng(static_cast<unsigned>(depth) + 16);
    std::vector<std::uint8_t> attrs;
    for (int i = 0; i < kColumns * kRows; ++i) attrs.push_back(static_cast<std::uint8_t>(i));
    std::shuffle(attrs.begin(), attrs.end(), rng);
    for (int i = 0; i < kColumns * kRows; ++i) {
      Position p{1 + i % kColumns, 1 + i / kColumns};
      Cell cell{static_cast<std::uint8_t>(rng() % 256), attrs[static_cast<std::size_t>(i)]};
      model.at(p.column, p.row) = cell;
      writer.cell_written(p, cell);
    }
    writer.cursor_moved(model.cursor);
    writer.flush();
    for (int row = 1; row <= kRows; ++row)
      for (int column = 1; column <= kColumns; ++column)
        ASSERT_TRUE(shows(term.cell(column, row), model.at(column, row), depth, Position{column, row} == model.cursor))
            << "at (" << column << ", " << row << ")";
  }
}

TEST(WriterOnEmulator, RepaintBringsTheScreenBackAfterAResize) {
  EmulatedGame game(kSetups[1]);
  Operations operations(5, game);
  for (int i = 0; i < 60; ++i) operations.run_one();
  game.wait();
  ASSERT_EQ(game.failure, "") << "before the resize";
  // Meanwhile a shell reset the terminal and wrote over it, then the window grew.
  game.term.feed("\x1b[r\x1b[0m\x1b[2J\x1b[5;5Hsome shell output\x1b[?25l\x1b[33;1m");
  game.term.resize(120, 40);
  game.writer.set_size(120, 40);
  game.writer.repaint();
  game.writer.flush();
  game.old = OldText(120, 40);
  game.old.cleared();
  ASSERT_TRUE(game.matches()) << "after the repaint";

  game.term.forget_scrolls();
  for (int i = 0; i < 60; ++i) {
    std::string what = operations.run_one();
    ASSERT_EQ(game.failure, "") << "at a wait up to operation " << i << " after the repaint: " << what;
  }
  game.wait();
  EXPECT_EQ(game.failure, "");
  EXPECT_LE(game.term.lowest_row_scrolled(), kRows) << "the scroll region came back with the repaint";
}

TEST(WriterOnEmulator, RestoreGivesTheTerminalBackWithTheLastScreenInPlace) {
  EmulatedGame game(kSetups[1]);
  Operations operations(11, game);
  for (int i = 0; i < 40; ++i) operations.run_one();
  game.console.set_color(110);
  game.console.write_text("x"_cp866);
  Position cursor = game.console.screen().cursor;

  // At the end the game has not waited since the "x": its bytes go out
  // with the restore.
  game.term.feed(game.writer.take_bytes() + game.writer.restore_sequence());
  ASSERT_TRUE(game.matches()) << "content, cursor and its visibility as the game left them";
  game.term.feed("$");
  VtermTerminal::Look prompt = game.term.cell(cursor.column, cursor.row);
  EXPECT_EQ(prompt.glyph, U'$');
  EXPECT_EQ(prompt.foreground, VtermTerminal::kNotPc) << "the terminal's own colours again";
  EXPECT_EQ(prompt.background, VtermTerminal::kNotPc);
  EXPECT_FALSE(prompt.blink);

  game.term.forget_scrolls();
  game.term.feed("\x1b[30;1H\n");
  EXPECT_EQ(game.term.lowest_row_scrolled(), 30) << "the whole terminal scrolls again";
}

}  // namespace
}  // namespace quelmoth::testing

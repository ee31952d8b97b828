// The writer's exact bytes where they matter: the start, the rain, scrolls,
// the wrap at column 80 and the glyphs of control codes.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp866.h"
#include "platform/terminal/output/terminal_writer.h"
#include "tests/support/fake_devices.h"

namespace quelmoth::testing {
namespace {

// A console on the writer, with every flush's bytes kept.
struct Rig {
  Rig(int columns, int rows, Position terminal_cursor) {
    writer.set_terminal(terminal_cursor, columns, rows);
    console.open_console();
  }
  // The bytes sent since the last call, all flushes run together.
  std::string take() {
    std::string all;
    for (const auto& s : flushes) all += s;
    flushes.clear();
    return all;
  }

  std::vector<std::string> flushes;
  TerminalWriter writer{[this](std::string_view b) { flushes.emplace_back(b); }, ColorDepth::Ansi16};
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingSpeaker speaker{clock};
  Console console{writer, keyboard, clock, speaker};
};

TEST(TerminalWriterBytes, OpensWhereTheCursorIsWithoutClearing) {
  struct Case {
    int columns, rows;
    Position terminal_cursor;
    std::string bytes;
    Position game_cursor;
  };
  const std::string lf15(15, '\n');
  const Case cases[] = {
      {80, 25, {12, 7}, "\x1b[1;25r\x1b[7;12H\x1b[?25h", {12, 7}},
      {80, 25, {1, 1}, "\x1b[1;25r\x1b[?25h", {1, 1}},  // also a terminal that did not answer
      {100, 30, {95, 4}, "\x1b[1;25r\x1b[4;80H\x1b[?25h", {80, 4}},
      // The prompt on the last row of a tall terminal: its line becomes row 25.
      {80, 40, {3, 40}, lf15 + "\x1b[1;25r\x1b[25;3H\x1b[?25h", {3, 25}},
      {100, 40, {90, 30}, "\x1b[40H\n\n\n\n\n\x1b[1;25r\x1b[25;80H\x1b[?25h", {80, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    Rig rig(c.columns, c.rows, c.terminal_cursor);
    EXPECT_EQ(rig.flushes.size(), 1u);
    EXPECT_EQ(rig.take(), c.bytes);
    EXPECT_EQ(rig.console.screen().cursor, c.game_cursor);
  }
}

// The intro's rain from (1, 1): one SGR, then each character's glyph and
// nothing else, but CR LF after every 80th (the wrap, and from row 25 on
// the scroll as well). The terminal's own autowrap never comes into it.
TEST(TerminalWriterBytes, RainCostsItsGlyphsAndOneCrLfPerRow) {
  for (int columns : {80, 100}) {
    SCOPED_TRACE(columns);
    Rig rig(columns, 30, {1, 1});
    rig.take();
    std::mt19937 rng(2003);
    std::string expected = "\x1b[0;92;40m";
    const int count = 80 * 25 * 3 + 17;
    for (int i = 1; i <= count; ++i) {
      auto code = static_cast<std::uint8_t>(32 + rng() % 200);
      rig.console.set_color(10);
      rig.console.write_text(Cp866Text::of_code(code));
      expected += cp866_glyph_utf8(code);
      if (i % 80 == 0) expected += "\r\n";
    }
    std::string sent = rig.take();
    EXPECT_EQ(sent, expected);
    EXPECT_LE(static_cast<double>(sent.size()) / count, 2.0);
  }
}

TEST(TerminalWriterBytes, ScrollIsOneLineFeedInTheFillColour) {
  Rig rig(80, 25, {10, 25});
  rig.console.write_text("a"_cp866);
  rig.take();
  rig.console.new_line();
  EXPECT_EQ(rig.take(), "\r\n");
  rig.console.move_to(40, 25);
  rig.console.set_color(14);
  rig.take();
  rig.console.new_line();
  EXPECT_EQ(rig.take(), "\x1b[93m\r\n") << "the new row takes the current background";
}

TEST(TerminalWriterBytes, WrapsAtColumn80ItselfAlsoOnAWiderTerminal) {
  Rig rig(100, 30, {1, 1});
  rig.console.write_text("-"_cp866);
  rig.console.move_to(79, 3);
  rig.take();
  rig.console.write_text("abc"_cp866);
  EXPECT_EQ(rig.take(), "ab\r\nc");
  rig.console.move_to(80, 25);
  rig.console.write_text("z"_cp866);
  EXPECT_EQ(rig.take(), "\x1b[25;80Hz\r\n") << "written at (80, 25) it scrolls at once";
}

TEST(TerminalWriterBytes, EveryByteGoesOutAsTheUtf8OfItsGlyph) {
  Rig rig(80, 25, {1, 1});
  rig.take();
  std::string all;
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  rig.console.write_text(Cp866Text::from_bytes(all));
  std::string expected = "\x1b[0;37;40m";
  for (int code = 0; code < 256; ++code) {
    expected += cp866_glyph_utf8(static_cast<std::uint8_t>(code));
    if ((code + 1) % 80 == 0) expected += "\r\n";
  }
  EXPECT_EQ(rig.take(), expected);
}

TEST(TerminalWriterBytes, SendsNothingThatWouldNotChangeTheTerminal) {
  Rig rig(80, 25, {1, 1});
  rig.console.write_text("a"_cp866);
  rig.take();
  rig.console.move_to(2, 1);
  EXPECT_TRUE(rig.flushes.empty()) << "the cursor is already there";
  rig.console.set_color(7);
  rig.console.write_text("b"_cp866);
  EXPECT_EQ(rig.take(), "b") << "the colour is already current";
  rig.console.set_color(111);
  rig.console.write_text("c"_cp866);
  rig.console.set_color(15);
  rig.console.write_text("d"_cp866);
  EXPECT_EQ(rig.take(), "\x1b[97;5mc\x1b[25md");
}

TEST(TerminalWriterBytes, ClearBlanksTheWholeTerminalInTheFillColour) {
  Rig rig(100, 40, {12, 7});
  rig.take();
  rig.console.set_color(14);
  rig.console.clear_screen();
  EXPECT_EQ(rig.take(), "\x1b[0;93;40m\x1b[2J\x1b[H");
}

}  // namespace
}  // namespace quelmoth::testing

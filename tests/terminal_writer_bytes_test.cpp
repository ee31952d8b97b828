// The writer's exact bytes where they matter: the start, the rain, scrolls,
// the wrap at column 80, the glyphs of control codes, one write per wait,
// and a redraw sent as its differences.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp866.h"
#include "platform/terminal/charset/glyph_table.h"
#include "platform/terminal/output/terminal_writer.h"
#include "tests/support/fake_devices.h"

namespace quelmoth::testing {
namespace {

// A console on the writer, with every write's bytes kept.
struct Rig {
  Rig(int columns, int rows, Position terminal_cursor, BackgroundErase erase = BackgroundErase::Fills)
      : writer([this](std::string_view b) { writes.emplace_back(b); }, ColorDepth::Ansi16, utf8_glyph_table(), erase) {
    writer.set_terminal(terminal_cursor, columns, rows);
    console.open_console();
  }
  // Waits as the game does when no key is there, then gives the bytes
  // written since the last call, all writes run together.
  std::string take() {
    console.key_waiting();
    std::string all;
    for (const auto& s : writes) all += s;
    writes.clear();
    return all;
  }

  std::vector<std::string> writes;
  TerminalWriter writer;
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
    EXPECT_TRUE(rig.writes.empty()) << "nothing before the first wait";
    rig.console.key_waiting();
    EXPECT_EQ(rig.writes.size(), 1u);
    EXPECT_EQ(rig.take(), c.bytes);
    EXPECT_EQ(rig.console.screen().cursor, c.game_cursor);
  }
}

// The intro's rain from (1, 1): one SGR, then each character's glyph and
// nothing else, but CR LF after every 80th (the wrap, and from row 25 on
// the scroll as well). The terminal's own autowrap never comes into it.
// A row that came in by a scroll is blank already: blanks at its end are
// not sent. It goes out in pieces of 4 KB as it scrolls, the rest at the
// pause that follows.
TEST(TerminalWriterBytes, RainCostsItsGlyphsAndOneCrLfPerRow) {
  for (int columns : {80, 100}) {
    SCOPED_TRACE(columns);
    Rig rig(columns, 30, {1, 1});
    rig.take();
    std::mt19937 rng(2003);
    std::string expected = "\x1b[0;92;40m";
    const int count = 80 * 25 * 3 + 17;
    std::string row;
    for (int i = 1; i <= count; ++i) {
      auto code = static_cast<std::uint8_t>(32 + rng() % 200);
      rig.console.set_color(10);
      rig.console.write_text(Cp866Text::of_code(code));
      row += cp866_glyph_utf8(code);
      if (i % 80 == 0) {
        if ((i - 1) / 80 >= kRows) row.erase(row.find_last_not_of(' ') + 1);
        expected += row + "\r\n";
        row.clear();
      }
    }
    expected += row;
    rig.console.delay_ms(34000);
    ASSERT_GT(rig.writes.size(), 1u);
    for (std::size_t i = 0; i + 1 < rig.writes.size(); ++i) {
      EXPECT_GE(rig.writes[i].size(), 4096u);
      EXPECT_EQ(rig.writes[i].back(), '\n') << "a piece ends with a scroll";
    }
    std::string sent = rig.take();
    EXPECT_EQ(sent, expected);
    EXPECT_LE(static_cast<double>(sent.size()) / count, 2.0);
  }
}

TEST(TerminalWriterBytes, ScrollIsOneLineFeedInTheFillBackground) {
  Rig rig(80, 25, {10, 25});
  rig.console.write_text("a"_cp866);
  rig.take();
  rig.console.new_line();
  EXPECT_EQ(rig.take(), "\r\n");
  rig.console.move_to(40, 25);
  rig.console.set_color(14);
  rig.console.new_line();
  EXPECT_EQ(rig.take(), "\n\x1b[93m \b") << "no one waited while the cursor was at (40, 25); the blank row "
                                             "shows only its background, which is the same, but the cell "
                                             "under the waiting cursor gets its yellow";
  // The game never changes its background, but the terminal paints the
  // new row in the current one, so the writer sets it first.
  rig.writer.scrolled(0x1E);
  rig.writer.flush();
  EXPECT_EQ(rig.take(), "\x1b[44m\n");
}

// GNU screen erases in its own default background, not the game's black:
// the writer never erases blanks into cells there but draws them, and
// draws the row a line feed scrolls in. On a terminal that fills, the
// same blanks cost an erase.
TEST(TerminalWriterBytes, WithoutBackgroundEraseBlanksAreDrawnNotErased) {
  for (BackgroundErase erase : {BackgroundErase::Fills, BackgroundErase::Default}) {
    const bool fills = erase == BackgroundErase::Fills;
    SCOPED_TRACE(fills ? "fills" : "does not fill");
    Rig rig(80, 25, {1, 1}, erase);
    rig.take();
    // Blanks from column 75 to the end of row 3, over the shell's text.
    for (int column = 75; column <= 80; ++column) rig.writer.cell_written({column, 3}, Cell{' ', 0x07});
    rig.writer.cursor_moved({1, 5});
    EXPECT_EQ(rig.take(), fills ? "\x1b[3;75H\x1b[0;37;40m\x1b[K\r\n\n" : "\x1b[3;75H\x1b[0;37;40m      \r\n\n");

    // A scroll: the new bottom row, blank in black.
    rig.writer.cursor_moved({1, 25});
    rig.take();
    rig.writer.scrolled(0x07);
    EXPECT_EQ(rig.take(), fills ? "\n" : "\n" + std::string(80, ' ') + "\r");

    // A clear over the shell's old text: a real clear, then every cell
    // where the clear leaves the terminal's own colour.
    rig.writer.repaint();
    rig.writer.cleared(0x07);
    const std::string sent = rig.take();
    EXPECT_NE(sent.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), ' '), fills ? 0 : 80 * 25) << sent.size() << " bytes";
    EXPECT_EQ(sent.find("\x1b[K"), std::string::npos);
  }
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
  rig.console.key_waiting();
  EXPECT_TRUE(rig.writes.empty()) << "the cursor is already there: no write at all";
  rig.console.set_color(7);
  rig.console.write_text("b"_cp866);
  EXPECT_EQ(rig.take(), "b") << "the colour is already current";
  rig.console.set_color(111);
  rig.console.write_text("c"_cp866);
  rig.console.set_color(15);
  rig.console.write_text("d"_cp866);
  EXPECT_EQ(rig.take(), "\x1b[97;5mc\x1b[25md");
  rig.console.set_color(4);
  rig.console.write_text(" "_cp866);
  EXPECT_EQ(rig.take(), " ") << "a blank shows only its background: no colour change for it";
}

// Between two waits no one sees the terminal: whatever the game does in
// between goes out in one write, and a wait with nothing new sends nothing.
TEST(TerminalWriterBytes, OneWritePerWait) {
  Rig rig(80, 25, {1, 1});
  rig.take();
  struct Wait {
    const char* name;
    void (*wait)(Console&);
  };
  const Wait waits[] = {
      {"key_waiting", [](Console& c) { c.key_waiting(); }},
      {"delay_ms", [](Console& c) { c.delay_ms(100); }},
      {"tone_on", [](Console& c) { c.tone_on(200); }},
      {"tone_off", [](Console& c) { c.tone_off(); }},
  };
  for (const Wait& w : waits) {
    SCOPED_TRACE(w.name);
    rig.console.clear_screen();
    for (int row = 1; row <= 23; ++row) {
      rig.console.move_to(1 + row, row);
      rig.console.set_color(static_cast<std::uint8_t>(row % 16));
      rig.console.write_text(Cp866Text::from_bytes(std::string(w.name) + " " + std::to_string(row)));
    }
    rig.console.new_line();
    EXPECT_TRUE(rig.writes.empty());
    w.wait(rig.console);
    EXPECT_EQ(rig.writes.size(), 1u);
    rig.writes.clear();
    w.wait(rig.console);
    EXPECT_TRUE(rig.writes.empty()) << "nothing changed since the last wait";
  }
  // read_key writes before it blocks, and not when a key is already there.
  rig.console.write_text("x"_cp866);
  rig.keyboard.type("k");
  rig.console.read_key();
  EXPECT_TRUE(rig.writes.empty()) << "type-ahead: the game goes on without waiting";
  rig.keyboard.at(rig.clock.now_ms() + 10, KeyPress{'k', 0});
  rig.console.read_key();
  EXPECT_EQ(rig.writes.size(), 1u);
}

TEST(TerminalWriterBytes, ClearBlanksTheWholeTerminalInTheFillColour) {
  Rig rig(100, 40, {12, 7});
  rig.take();
  rig.console.set_color(14);
  rig.console.clear_screen();
  EXPECT_EQ(rig.take(), "\x1b[0;93;40m\x1b[2J\x1b[H") << "the shell's text is gone, beside and below the game too";
  rig.console.write_text("abc"_cp866);
  rig.take();
  rig.console.clear_screen();
  EXPECT_EQ(rig.take(), "\r\x1b[K") << "a screen the terminal shows is cleared by its differences";
}

// A screen drawn again over one the terminal shows: clear_screen and all,
// only the cells that differ go out, and never a clear.
TEST(TerminalWriterBytes, RedrawSendsOnlyTheDifferences) {
  struct Case {
    const char* name;
    std::vector<std::string> before, after;  // rows 1, 2, ... drawn after a clear
    std::string bytes;
  };
  const Case cases[] = {
      // One digit: a move back to it, the digit, a move on to the cursor.
      {"one digit", {"Date:1.1.2003"}, {"Date:2.1.2003"}, "\x1b[8D2\x1b[7C"},
      // Short gaps are cheaper written over again than moved across.
      {"gaps written over", {"abcdef"}, {"aXcdYf"}, "\x1b[5DXcdYf"},
      // The rest of a row blanked with EL, in the background it already has.
      {"row erased", {"first row", "second row"}, {"first row"}, "\r\x1b[K\x1b[9C\x1bM"},
      {"nothing differs", {"same", "rows"}, {"same", "rows"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(80, 25, {1, 1});
    auto draw = [&rig](const std::vector<std::string>& rows) {
      rig.console.clear_screen();
      for (std::size_t i = 0; i < rows.size(); ++i) {
        rig.console.move_to(1, static_cast<int>(i) + 1);
        rig.console.write_text(Cp866Text::from_bytes(rows[i]));
      }
    };
    draw(c.before);
    rig.take();
    draw(c.after);
    EXPECT_EQ(rig.take(), c.bytes);
  }
}

TEST(TerminalWriterBytes, ABlinkOrColourAloneIsADifference) {
  Rig rig(80, 25, {1, 1});
  rig.console.write_text("ab"_cp866);
  rig.take();
  rig.console.move_to(1, 1);
  rig.console.set_color(23);  // light grey, blinking
  rig.console.write_text("a"_cp866);
  rig.console.set_color(14);
  rig.console.write_text("b"_cp866);
  EXPECT_EQ(rig.take(), "\r\x1b[5ma\x1b[93;25mb");
}

// On a terminal whose charset lacks some glyphs, codes that go out as the
// same bytes look the same: one drawn over the other sends nothing.
TEST(TerminalWriterBytes, CodesSentAsTheSameBytesAreNoDifference) {
  const GlyphTable koi8r = glyph_table_for("KOI8-R");
  int first = -1, second = -1;
  for (int a = 1; a < 256 && second < 0; ++a)
    for (int b = a + 1; b < 256 && second < 0; ++b)
      if (koi8r[static_cast<std::size_t>(a)] == koi8r[static_cast<std::size_t>(b)]) first = a, second = b;
  ASSERT_GE(second, 0) << "KOI8-R has a plain substitute for more than one glyph";

  std::vector<std::string> writes;
  TerminalWriter writer([&writes](std::string_view b) { writes.emplace_back(b); }, ColorDepth::Ansi16, koi8r);
  writer.set_terminal({1, 1}, kColumns, kRows);
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingSpeaker speaker{clock};
  Console console{writer, keyboard, clock, speaker};
  console.open_console();
  console.write_text(Cp866Text::of_code(static_cast<std::uint8_t>(first)));
  console.key_waiting();
  writes.clear();
  console.move_to(1, 1);
  console.write_text(Cp866Text::of_code(static_cast<std::uint8_t>(second)));
  console.key_waiting();
  EXPECT_TRUE(writes.empty()) << "codes " << first << " and " << second;
  console.move_to(1, 1);
  console.write_text("Ж"_cp866);
  console.key_waiting();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], "\b" + koi8r[static_cast<std::uint8_t>("Ж"_cp866.bytes()[0])]);
}

}  // namespace
}  // namespace quelmoth::testing

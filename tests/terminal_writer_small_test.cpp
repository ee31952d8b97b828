// The writer on a terminal smaller than 80x25: the notice and nothing of
// the game, then the game from the model once there is room again.

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/cp866.h"
#include "platform/terminal/output/terminal_writer.h"
#include "tests/support/fake_devices.h"
#include "tests/support/vterm_terminal.h"

namespace quelmoth::testing {
namespace {

// Drives the game's console over the writer at sizes too small for the game, with a real terminal
// emulator at the far end. Calls on the console change its model, and the writer's bytes go
// through one callback that both keeps them in `sent` and feeds them to `term`, so a test can look
// at the raw stream or at the cells it produced. The size is given before the console opens, and
// the first wait is made before a test begins.
struct SmallTerminal {
  SmallTerminal(int columns, int rows, const GlyphTable& glyphs = utf8_glyph_table())
      : term(columns, rows),
        writer(
            [this](std::string_view bytes) {
              sent += bytes;
              term.feed(bytes);
            },
            ColorDepth::Ansi16, glyphs) {
    writer.set_terminal({1, 1}, columns, rows);
    console.open_console();
    console.key_waiting();  // the game's first wait
  }

  void grow(int columns, int rows) {
    // The emulator is resized first so that the bytes of the repaint land on a screen of the new
    // size.
    term.resize(columns, rows);
    writer.set_size(columns, rows);
    writer.repaint();
    writer.flush();
  }

  // Whether the top-left 80x25 of the terminal is the model, cursor and all.
  bool shows_the_model() const {
    const ScreenModel& model = console.screen();
    for (int row = 1; row <= kRows; ++row)
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = model.at(column, row);
        VtermTerminal::Look look = term.cell(column, row);
        // Bits 0 to 3 hold the foreground, 4 to 6 the background and 7 the blink: 0x8E is blinking
        // 14 on 0. A colour outside the PC palette reads as -1 and so never matches.
        if (look.glyph != cp866_to_unicode(cell.ch) || look.background != ((cell.attr >> 4) & 0x07)) return false;
        // A blank's foreground and blink cannot be seen.
        if (look.glyph != U' ' && (look.foreground != (cell.attr & 0x0F) || look.blink != ((cell.attr & 0x80) != 0)))
          return false;
      }
    return term.cursor() == model.cursor && term.cursor_visible();
  }

  std::string row_text(int row) const { return term.row_text(row); }

  // The writer's callback uses `term` and `sent`, so both are declared, and therefore built,
  // before it.
  VtermTerminal term;
  std::string sent;
  TerminalWriter writer;
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingSpeaker speaker{clock};
  Console console{writer, keyboard, clock, speaker};
};

void play_a_little(Console& c) {
  c.set_color(14);
  c.clear_screen();
  c.write_text("Деньги:"_cp866);
  c.write_number(-32768);
  c.set_color(110);
  c.move_to(79, 25);
  c.write_text("abc"_cp866);  // wraps at 80 and scrolls
  // With the wrap above, that makes four scrolls: the first row's text is gone and "ab" ends on
  // row 21.
  for (int i = 0; i < 3; ++i) c.new_line();
  c.set_color(5);
  c.move_to(30, 12);
  c.write_text("Пулемёты:"_cp866);
}

TEST(WriterOnASmallTerminal, SendsTheNoticeAndNothingOfTheGame) {
  SmallTerminal t(60, 20);
  // 46 characters in 60 columns leave 7 on each side; the English line's 55 leave 5, and the odd
  // blank goes to the right.
  EXPECT_EQ(t.row_text(10), std::string(7, ' ') + "Увеличьте окно хотя бы до 80x25 (сейчас 60x20)" + std::string(7, ' '));
  EXPECT_EQ(t.row_text(11), std::string(2, ' ') + "Please enlarge the window to at least 80x25 (now 60x20)" + std::string(3, ' '));
  EXPECT_FALSE(t.term.cursor_visible());
  EXPECT_EQ(t.sent.find("\x1b[1;25r"), std::string::npos) << "no scroll region below the last row";

  t.sent.clear();
  play_a_little(t.console);
  t.console.key_waiting();
  EXPECT_EQ(t.sent, "") << "the model changes, the terminal is left alone";
  EXPECT_NE(t.row_text(10).find("80x25"), std::string::npos);
}

TEST(WriterOnASmallTerminal, GrownAgainItShowsTheGameFromTheModel) {
  SmallTerminal t(60, 20);
  play_a_little(t.console);
  t.grow(50, 10);
  EXPECT_NE(t.row_text(5).find("Увеличьте окно хотя бы до 80x25 (сейчас 50x10)"), std::string::npos)
      << "the notice with the new size, centred anew: " << t.row_text(5);

  t.grow(100, 30);
  EXPECT_TRUE(t.shows_the_model());
  for (int row = 1; row <= 30; ++row)
    for (int column = row > kRows ? 1 : kColumns + 1; column <= 100; ++column)
      ASSERT_EQ(t.term.cell(column, row).glyph, U' ') << "nothing of the notice at (" << column << ", " << row << ")";

  // The game's scroll region is back: a scroll moves rows 1..25 only.
  t.term.forget_scrolls();
  t.console.move_to(1, 25);
  t.console.new_line();
  t.console.key_waiting();
  EXPECT_TRUE(t.shows_the_model());
  // A region over the full window would give 30, and no scroll at all 0.
  EXPECT_EQ(t.term.lowest_row_scrolled(), kRows);
}

TEST(WriterOnASmallTerminal, TheNoticeSpeaksTheTerminalsCharset) {
  const GlyphTable koi8r = glyph_table_for("KOI8-R");
  SmallTerminal t(60, 20, koi8r);
  std::string expected;
  // The table is indexed by the code page 866 byte; the cast keeps codes above 127 from becoming
  // negative indexes where char is signed.
  for (char code : "Увеличьте окно"_cp866.bytes()) expected += koi8r[static_cast<std::uint8_t>(code)];
  EXPECT_NE(t.sent.find(expected), std::string::npos);
  EXPECT_EQ(t.sent.find("Увеличьте"), std::string::npos) << "no UTF-8 to a KOI8-R terminal";
}

}  // namespace
}  // namespace quelmoth::testing

// The Windows console's display against a console window in memory: what
// it writes, where, how often, and what it leaves alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/pc_colors.h"
#include "platform/windows/windows_console_display.h"
#include "tests/support/fake_devices.h"
#include "tests/windows/fake_console_window.h"

namespace quelmoth::testing {
namespace {

// The game's console on the display, over a window of the given size
// whose shell left '.' everywhere and the cursor at `cursor`.
class WindowsConsoleDisplayTest : public ::testing::Test {
 protected:
  // The window and the display each get the size separately, from the same arguments. The lambda
  // reads now_ms at each call, so a test moves the display's time by assigning to it.
  explicit WindowsConsoleDisplayTest(int columns = kColumns, int rows = kRows, Position cursor = {1, 1})
      : window(columns, rows), display(window, [this] { return now_ms; }) {
    // Comes before open_console, so that the console opens on a display that already knows the
    // cursor and the size.
    display.set_window(cursor, columns, rows);
    console.open_console();
  }

  // As wide as the window and not as the game: 100 characters in WideWindow.
  std::u16string row(int r) const { return window.row_text(r); }

  // Time for the display alone. The console's delays run on `clock`, a separate object, so
  // delay_ms does not bring on a blink phase.
  std::uint64_t now_ms = 0;
  // Members are built in this order: the display takes the window, the keyboard and the speaker
  // take the clock, and the console takes the display and those three, so it stays last.
  FakeConsoleWindow window;
  WindowsConsoleDisplay display;
  VirtualClock clock;
  ScriptedKeyboard keys{clock};
  RecordingSpeaker speaker{clock};
  Console console{display, keys, clock, speaker};
};

TEST(WindowsConsoleCells, AreThePcAttributeByteAndTheCodePage866Glyph) {
  struct Case {
    Cell cell;
    bool hidden;
    WindowsConsoleCell expected;
  };
  // The attribute is background * 16 + foreground: yellow 14 on blue 1 gives 0x1E. The blink bit
  // is not passed on, so blinking white on black is 0x0F; in the hidden phase the foreground takes
  // the background's number, which turns white on brown 6 into 0x66.
  const Case cases[] = {
      {{'A', attribute(kYellow, kBlue)}, false, {u'A', 0x1E}},
      {{0x80, kLightGreyOnBlack}, false, {u'А', 0x07}},        // Cyrillic capital A
      {{0xB0, kLightGreyOnBlack}, false, {u'\u2591', 0x07}},   // light shade
      {{0x01, kLightGreyOnBlack}, false, {u'\u263A', 0x07}},   // the PC's smiling face, not a control code
      {{0x7F, kLightGreyOnBlack}, false, {u'\u2302', 0x07}},   // the house
      {{'7', attribute(kWhite, kBlack, true)}, false, {u'7', 0x0F}},  // no bright background for blink
      {{'7', attribute(kWhite, kBrown, true)}, true, {u'7', 0x66}},   // the glyph in the background's colour
      {{'7', attribute(kWhite, kBrown)}, true, {u'7', 0x6F}},         // a steady cell ignores the phase
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.cell.ch});
    EXPECT_EQ(WindowsConsoleDisplay::windows_console_cell(c.cell, c.hidden), c.expected);
  }
}

class FromRowTen : public WindowsConsoleDisplayTest {
 protected:
  FromRowTen() : WindowsConsoleDisplayTest(kColumns, kRows, {5, 10}) {}
};

TEST_F(FromRowTen, TheGameStartsWhereTheCursorStandsAndCoversOnlyWhatItWrites) {
  EXPECT_EQ(console.screen().cursor, (Position{5, 10}));
  console.write_text("AB"_cp866);
  display.flush();
  // No clear came before the text, so the shell's dots must survive on both sides of columns 5 and
  // 6.
  EXPECT_EQ(row(10).substr(0, 8), u"....AB..");
  EXPECT_EQ(row(9), std::u16string(kColumns, u'.')) << "the shell's text above stays";
  EXPECT_EQ(window.writes, 1);
  EXPECT_EQ(window.cursor, (Position{7, 10}));
}

// The display was told the shell's cursor and size but not its text, so it cannot rewrite that
// text a row higher; until the game covers the screen, the window itself has to scroll.
TEST_F(FromRowTen, ScrollsMoveTheShellsTextUpAsOnATerminal) {
  console.move_to(1, 25);
  console.write_text("rain"_cp866);
  console.new_line();
  console.write_text("more"_cp866);
  display.flush();
  EXPECT_EQ(window.scrolls, 1);
  EXPECT_EQ(row(24).substr(0, 6), u"rain..") << "the shell's text beside it scrolled with it";
  EXPECT_EQ(row(25).substr(0, 6), u"more  ") << "the new row is the game's blanks";
  EXPECT_EQ(row(1), std::u16string(kColumns, u'.'));

  // Once the game has covered the whole screen, a scroll is only the cells
  // that change.
  console.clear_screen();
  // Flushed before the counts are reset, so that the writes of the clear are not taken for those
  // of the scroll.
  display.flush();
  window.reset_counts();
  console.move_to(1, 25);
  console.write_text("x"_cp866);
  console.new_line();
  display.flush();
  EXPECT_EQ(window.scrolls, 0);
  EXPECT_EQ(row(24).substr(0, 2), u"x ");
}

// Every cell of the game's 80x25 on the window against the model.
void expect_window_shows_model(const FakeConsoleWindow& window, const ScreenModel& model) {
  // A mismatch ends this helper at the first wrong cell, but not the test that called it. The
  // cells are compared as visible, so it suits a screen with no blinking cell in its hidden phase.
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      ASSERT_EQ(window.at(c, r), WindowsConsoleDisplay::windows_console_cell(model.at(c, r), false))
          << "column " << c << ", row " << r;
}

// The quantity prompt's empty lines, once the game covers the screen: each
// Enter on row 25 scrolls what the window already shows.
TEST_F(WindowsConsoleDisplayTest, AScrollOfAScreenTheWindowShowsMovesEveryRowUp) {
  console.clear_screen();
  // Each row gets a number of its own, so a row left behind would differ from the model. The loop
  // ends on row 25, where each new_line below scrolls.
  for (int r = 1; r <= kRows; ++r) {
    console.move_to(1, r);
    console.write_text("row "_cp866);
    console.write_number(static_cast<std::int16_t>(r));
  }
  display.flush();
  for (int scrolls = 1; scrolls <= 3; ++scrolls) {
    SCOPED_TRACE(scrolls);
    console.new_line();
    display.flush();
    expect_window_shows_model(window, console.screen());
    // After n scrolls row 1 holds what was row n + 1: "row 2", "row 3", then "row 4".
    EXPECT_EQ(row(1).substr(0, 7), u"row " + std::u16string(1, static_cast<char16_t>(u'1' + scrolls)) + u"  ");
    EXPECT_EQ(row(kRows), std::u16string(kColumns, u' '));
  }
  console.write_text("32767"_cp866);
  display.flush();
  expect_window_shows_model(window, console.screen());
}

TEST_F(WindowsConsoleDisplayTest, NothingIsWrittenWhileNothingChanges) {
  console.clear_screen();
  console.write_text("Деньги:"_cp866);
  display.flush();
  window.reset_counts();
  display.flush();
  console.delay_ms(1000);
  // Writing the same glyph over itself must not count as a change. The cursor then returns to
  // column 8, just behind the seven characters of the text, where the last flush left it.
  console.move_to(1, 1);
  console.write_text("Д"_cp866);  // the same glyph again
  console.move_to(8, 1);
  display.flush();
  EXPECT_EQ(window.writes, 0);
  EXPECT_EQ(window.calls, 0) << "nor the cursor, which is back where it was";
}

TEST_F(WindowsConsoleDisplayTest, EachChangedRowIsOneCallFromItsFirstToItsLastChange) {
  console.clear_screen();
  display.flush();
  EXPECT_EQ(window.outside_blanks, 1);
  window.reset_counts();

  console.move_to(3, 5);
  console.write_text("a"_cp866);
  console.move_to(10, 5);
  console.write_text("b"_cp866);
  console.move_to(1, 7);
  console.write_text("c"_cp866);
  console.move_to(1, 1);
  display.flush();
  EXPECT_EQ(window.writes, 2);
  // Row 5 is written from column 3 to column 10, 8 cells with the six unchanged ones between; row
  // 7 adds one.
  EXPECT_EQ(window.cells_written, 8 + 1);
  EXPECT_EQ(row(5).substr(0, 11), u"  a      b ");
}

class WideWindow : public WindowsConsoleDisplayTest {
 protected:
  // Leaves 20 columns to the right of the game's 80x25 and 5 rows below it.
  WideWindow() : WindowsConsoleDisplayTest(100, 30) {}
};

TEST_F(WideWindow, AClearBlanksTheWholeWindowOnce) {
  console.clear_screen();
  display.flush();
  EXPECT_EQ(row(1), std::u16string(100, u' '));
  EXPECT_EQ(row(30), std::u16string(100, u' '));
  console.clear_screen();
  display.flush();
  EXPECT_EQ(window.outside_blanks, 1) << "the rest of the window is known to be blank";
}

TEST_F(WindowsConsoleDisplayTest, BlinkingCellsChangeAtEachPhaseAndNothingElseIsWritten) {
  console.clear_screen();
  console.move_to(1, 7);
  console.write_text("steady"_cp866);
  console.move_to(30, 7);
  console.set_color(110);  // blinking yellow
  console.write_text("250"_cp866);
  console.move_to(1, 1);
  display.flush();
  EXPECT_EQ(window.at(30, 7), (WindowsConsoleCell{u'2', 0x0E}));
  // A moment on the now_ms clock and not a wait: the changes come at 229 and 458, so 300 still
  // lies in the hidden phase.
  ASSERT_EQ(display.next_blink_change(), std::optional<std::uint64_t>(229));

  window.reset_counts();
  now_ms = 229;
  display.flush();
  EXPECT_EQ(window.at(30, 7), (WindowsConsoleCell{u'2', 0x00})) << "hidden: yellow becomes the black background";
  EXPECT_EQ(window.at(1, 7), (WindowsConsoleCell{u's', 0x07}));
  EXPECT_EQ(window.writes, 1);
  // Columns 30 to 32; the steady word on the same row is not rewritten.
  EXPECT_EQ(window.cells_written, 3);
  EXPECT_EQ(display.next_blink_change(), std::optional<std::uint64_t>(458));

  now_ms = 300;  // the same phase
  window.reset_counts();
  display.flush();
  EXPECT_EQ(window.calls, 0);

  now_ms = 458;
  display.flush();
  EXPECT_EQ(window.at(30, 7), (WindowsConsoleCell{u'2', 0x0E}));
}

TEST_F(WindowsConsoleDisplayTest, WithNoBlinkingCellTheWaitIsNotWokenForIt) {
  console.clear_screen();
  console.write_text("Дата:"_cp866);
  display.flush();
  EXPECT_EQ(display.next_blink_change(), std::nullopt);
  window.reset_counts();
  now_ms = 229;
  display.flush();
  EXPECT_EQ(window.calls, 0);

  // A blinking cell cleared away stops the blinking.
  console.set_color(111);
  console.write_text("File not found!"_cp866);
  display.flush();
  EXPECT_NE(display.next_blink_change(), std::nullopt);
  // Back to a steady colour first, so that the clear does not run in the blinking one.
  console.set_color(7);
  console.clear_screen();
  display.flush();
  EXPECT_EQ(display.next_blink_change(), std::nullopt);
}

class SmallWindow : public WindowsConsoleDisplayTest {
 protected:
  SmallWindow() : WindowsConsoleDisplayTest(80, 24) {}
};

TEST_F(SmallWindow, ShowsTheNoticeThenTheGameOnceItFits) {
  // Nothing has been flushed by the test yet: the notice is already up when the fixture has been
  // built.
  EXPECT_FALSE(display.fits());
  EXPECT_EQ(window.window_blanks, 1);
  const std::u16string russian = u"Увеличьте окно хотя бы до 80x25 (сейчас 80x24)";
  const std::u16string english = u"Please enlarge the window to at least 80x25 (now 80x24)";
  EXPECT_NE(row(12).find(russian), std::u16string::npos) << "centred: rows 12 and 13 of 24";
  EXPECT_NE(row(13).find(english), std::u16string::npos);

  console.clear_screen();
  console.write_text("Деньги:"_cp866);
  window.reset_counts();
  display.flush();
  // The text has reached the model only, from which the repaint below brings it to the window.
  EXPECT_EQ(window.calls, 0) << "nothing of the game behind the notice";

  // Only the display learns the new size. The window in memory keeps its 24 rows and drops the
  // cells of row 25, but still counts that call, which is how the writes reach 25.
  display.set_size(80, 25);
  display.repaint();
  display.flush();
  EXPECT_EQ(row(1).substr(0, 7), u"Деньги:");
  EXPECT_EQ(row(12), std::u16string(kColumns, u' ')) << "the notice is gone";
  EXPECT_EQ(window.writes, kRows) << "the whole screen again, from the model";
}

}  // namespace
}  // namespace quelmoth::testing

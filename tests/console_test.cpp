// The console model against the PC screen's rules.

#include <gtest/gtest.h>

#include "console/pc_colors.h"
#include "tests/support/game_fixture.h"

namespace quelmoth::testing {
namespace {

// Drives the console through the fixture's clock, keyboard and speaker, then reads back cells,
// attributes, the cursor and the sound events. The console is opened before each test body, and
// LineEditorTest adds a helper that queues keys and reads one line. Positions are column first,
// then row, both counted from 1 on a screen of 80 by 25. Keys have to be queued before the call
// that reads them, since one thread does both, and the expected times are exact because the clock
// moves only by what the console waits.
class ConsoleTest : public GameFixture {
 protected:
  ConsoleTest() { console.open_console(); }
};

TEST_F(ConsoleTest, WritingInColumn80WrapsAndAt80x25ScrollsAtOnce) {
  console.move_to(80, 3);
  console.write_text("A"_cp866);
  EXPECT_EQ(cursor(), (Position{1, 4}));

  console.move_to(1, 1);
  console.write_text("top"_cp866);
  console.move_to(80, 25);
  // Set just before the last write, so that colour 14 on the new row can only come from the colour
  // current at the scroll.
  console.set_color(14);
  console.write_text("Z"_cp866);
  EXPECT_EQ(cursor(), (Position{1, 25}));
  // The Z was written on row 25 and already stands on row 24: the scroll follows the write at once
  // and does not wait for a next character.
  EXPECT_EQ(screen_text(80, 24, 1), "Z");
  EXPECT_EQ(screen_text(1, 1, 3), "   ") << "row 1 scrolled away";
  EXPECT_EQ(row_trimmed(25), "");
  EXPECT_EQ(attr_at(1, 25), 14) << "the new row is blank in the current colour";
}

TEST_F(ConsoleTest, NewLineOnLastRowScrollsAndKeepsBackground) {
  console.move_to(1, 25);
  console.write_text("last"_cp866);
  console.new_line();
  EXPECT_EQ(cursor(), (Position{1, 25}));
  EXPECT_EQ(row_trimmed(24), "last");
  EXPECT_EQ(row_trimmed(25), "");
  // Nothing was written in column 40, so this attribute comes from the scroll's own filling.
  EXPECT_EQ(attr_at(40, 25), kLightGreyOnBlack);
}

TEST_F(ConsoleTest, ClearScreenUsesBackgroundAndKeepsColour) {
  console.write_text("x"_cp866);
  console.set_color(14);
  console.clear_screen();
  EXPECT_EQ(cursor(), (Position{1, 1}));
  for (int row = 1; row <= kRows; ++row) ASSERT_EQ(row_trimmed(row), "");
  // 0x70 masks the three background bits of a PC attribute; the foreground and the blink bit are
  // left out of the check.
  EXPECT_EQ(attr_at(80, 25) & 0x70, 0) << "black background everywhere";
  console.write_text("y"_cp866);
  EXPECT_EQ(attr_at(1, 1), 14) << "the current colour stays yellow";
}

// The screens pass the game's blinking codes, named through the palette.
static_assert(blinking_code(kYellow, kBrown) == 110);
// The codes are the foreground plus 16 times the background: 111 = 15 + 6 * 16, and 114 below = 2
// + 7 * 16.
static_assert(blinking_code(kWhite, kBrown) == 111);
static_assert(blinking_code(kGreen, kLightGrey) == 114);

TEST_F(ConsoleTest, ColourRule) {
  struct Case {
    std::uint8_t code;
    std::uint8_t attr;  // on the black background of a usual console
  };
  // The order matters at the end: 7 follows the blinking 16, which shows that blinking is switched
  // off again. In the blinking cases the low four bits stay and the rest becomes 0x80: 110 is 6Eh
  // and gives 8Eh, without its brown background.
  const Case cases[] = {
      {4, 0x04},   {15, 0x0F},  {110, 0x8E},  // blinking yellow
      {114, 0x82},                            // blinking green, not light green
      {111, 0x8F}, {16, 0x80},                // blinking black
      {7, 0x07},                              // steady again after a blinking colour
  };
  for (const Case& c : cases) {
    console.set_color(c.code);
    console.move_to(1, 1);
    console.write_text("#"_cp866);
    EXPECT_EQ(attr_at(1, 1), c.attr) << "code " << int(c.code);
  }
}

TEST_F(ConsoleTest, WriteNumber) {
  // Both ends of the 16-bit range are here; -32768 has no positive counterpart in 16 bits.
  const std::pair<std::int16_t, std::string> cases[] = {
      {-32768, "-32768"}, {0, "0"}, {32767, "32767"}, {-5, "-5"}, {2003, "2003"}};
  for (const auto& [value, text] : cases) {
    console.move_to(10, 10);
    console.write_number(value);
    // Compares only the number's own width, since the cases share one place: after -32768, writing
    // 0 leaves the old digits to its right.
    EXPECT_EQ(screen_text(10, 10, static_cast<int>(text.size())), text);
    EXPECT_EQ(cursor().column, 10 + static_cast<int>(text.size())) << "no blank behind";
  }
}

TEST_F(ConsoleTest, TwoCodeKeyGivesZeroThenExtendedCode) {
  press_extended(72);
  keyboard.type("x");
  EXPECT_TRUE(console.key_waiting());
  EXPECT_EQ(console.read_key(), 0);
  EXPECT_TRUE(console.key_waiting());
  EXPECT_EQ(console.read_key(), 72);
  EXPECT_EQ(console.read_key(), 'x');
  EXPECT_FALSE(console.key_waiting());
}

TEST_F(ConsoleTest, KeyWaitingNeverWaits) {
  keyboard.at(clock.now_ms() + 1000, KeyPress{'k', 0});
  std::uint64_t before = clock.now_ms();
  EXPECT_FALSE(console.key_waiting());
  EXPECT_EQ(clock.now_ms(), before);
  EXPECT_EQ(console.read_key(), 'k') << "read_key waits for the key instead";
  EXPECT_EQ(clock.now_ms(), before + 1000);
}

TEST_F(ConsoleTest, DelayCountsUnsignedAndKeysWaitMeanwhile) {
  std::uint64_t before = clock.now_ms();
  keyboard.at(before + 10, KeyPress{'q', 0});
  // 34000 is above 32767; taken as a signed 16-bit number it would be 34000 - 65536 = -31536.
  console.delay_ms(34000);
  EXPECT_EQ(clock.now_ms() - before, 34000u);
  console.delay_ms(0);
  EXPECT_EQ(clock.now_ms() - before, 34000u);
  EXPECT_EQ(console.read_key(), 'q');
}

TEST_F(ConsoleTest, BeepIsHalfASecondOf200Hz) {
  std::uint64_t before = clock.now_ms();
  console.beep();
  // ASSERT, because the lines below index both events.
  ASSERT_EQ(speaker.events.size(), 2u);
  EXPECT_EQ(speaker.events[0].hertz, 200);
  EXPECT_EQ(speaker.events[0].time_ms, before);
  EXPECT_EQ(speaker.events[1].hertz, 0) << "silent when it returns";
  EXPECT_EQ(speaker.events[1].time_ms, before + 500);
  EXPECT_EQ(clock.now_ms(), before + 500);
}

// The line editor, key by key.
class LineEditorTest : public ConsoleTest {
 protected:
  std::string read(std::string_view keys) {
    // The keys need a closing \r, the Enter that finishes read_line.
    keyboard.type(keys);
    return std::string(console.read_line().bytes());
  }
};

TEST_F(LineEditorTest, EchoesAndEndsWithLineEnd) {
  console.move_to(18, 14);
  EXPECT_EQ(read("12\r"), "12");
  EXPECT_EQ(screen_text(18, 14, 2), "12");
  EXPECT_EQ(cursor(), (Position{1, 15}));
  EXPECT_EQ(read("\r"), "") << "Enter on an empty line";
}

TEST_F(LineEditorTest, EditingKeys) {
  // Literals are split after \x1b and \x1a because a hex escape swallows each hex digit behind it:
  // "\x1bde" would be a single escape. In the first case abc loses c and b, then takes x.
  const std::pair<std::string, std::string> cases[] = {
      {"abc\b\bx\r", "ax"},
      {"\b\bq\r", "q"},                  // Backspace at the start does nothing
      {"abc\x1b" "de\r", "de"},          // Esc erases what was typed, the line goes on
      {"a\tb\x01\x1a" "c\r", "abc"},     // other control codes are ignored
  };
  int row = 5;
  for (const auto& [keys, line] : cases) {
    console.move_to(1, row);
    EXPECT_EQ(read(keys), line);
    EXPECT_EQ(row_trimmed(row), line) << "erased characters leave blanks";
    // Enter moves the cursor one row down, so a step of two leaves a row between the cases.
    row += 2;
  }
}

TEST_F(LineEditorTest, ArrowAndFunctionKeysAreDroppedWhole) {
  keyboard.type("a");
  press_extended(72);   // up arrow: would be 'H' if its second code leaked
  press_extended(59);   // F1: ';'
  keyboard.type("b\r");
  EXPECT_EQ(console.read_line().bytes(), "ab");
}

TEST_F(LineEditorTest, CapsAt126Characters) {
  console.move_to(1, 1);
  // Four more than the cap; they must be neither stored nor echoed.
  std::string keys(130, 'x');
  EXPECT_EQ(read(keys + "\r"), std::string(126, 'x'));
  EXPECT_EQ(cursor(), (Position{1, 3})) << "126 echoes end on row 2, Enter goes below";
  // 80 echoes fill row 1 and the other 126 - 80 = 46 stand on row 2, so column 47 is still blank.
  EXPECT_EQ(screen_text(1, 2, 47), std::string(46, 'x') + " ");
}

TEST_F(LineEditorTest, BackspaceNeverClimbsToTheRowAbove) {
  console.move_to(79, 3);
  // The a lands in column 79 and the b in column 80, which wraps the cursor to column 1 of row 4.
  // From there the Backspaces shorten the line to nothing but have no column to step back to, so
  // the screen keeps both letters.
  EXPECT_EQ(read("ab\b\b\r"), "");
  EXPECT_EQ(screen_text(79, 3, 2), "ab") << "the 'b' echoed at column 80 stays visible";
  EXPECT_EQ(screen_text(1, 4, 1), " ");
}

TEST_F(LineEditorTest, CyrillicAndHighBytesAreCharacters) {
  keyboard.type("Ёж"_cp866);
  // FFh is -1 in a signed char, yet it has to arrive as a character.
  keyboard.type("\xFF\r");
  EXPECT_EQ(console.read_line().bytes(), "\xF0\xA6\xFF") << "Ё is F0h, ж A6h in code page 866";
}

}  // namespace
}  // namespace quelmoth::testing

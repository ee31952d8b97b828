// The console screen buffer as the display's output: what the console's
// own calls leave in a real screen buffer, read back from it.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "platform/windows/windows_console_error.h"
#include "platform/windows/windows_console_screen.h"

namespace quelmoth {
namespace {

// A screen buffer of the test's console of its own, filled with '.', as a
// shell's text would fill it.
class WindowsConsoleScreenTest : public ::testing::Test {
 protected:
  // The new buffer is never made the active one, so the tests leave the visible text alone. A
  // failed ASSERT here skips the test's body, but TearDown still runs.
  void SetUp() override {
    buffer_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        CONSOLE_TEXTMODE_BUFFER, nullptr);
    ASSERT_NE(buffer_, INVALID_HANDLE_VALUE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(buffer_, &info));
    // dwSize is the whole buffer and srWindow the part of it that is seen. The game's positions
    // count from the window's corner, which need not be the buffer's, so the tests add
    // window_.Left and window_.Top.
    size_ = info.dwSize;
    window_ = info.srWindow;
    // The window's edges are inclusive, hence the + 1: columns 0 to 79 are 80 columns.
    ASSERT_GE(window_.Right - window_.Left + 1, 80);
    ASSERT_GE(window_.Bottom - window_.Top + 1, 25);
    DWORD done = 0;
    // The whole buffer is filled, not just the window, so a '.' found anywhere later means a cell
    // that nothing wrote to. Characters and attributes are separate planes and take a call each.
    FillConsoleOutputCharacterW(buffer_, L'.', size_.X * size_.Y, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(buffer_, 0x07, size_.X * size_.Y, COORD{0, 0}, &done);
  }
  void TearDown() override { CloseHandle(buffer_); }

  // Takes zero-based buffer coordinates, not the game's one-based ones. The region's edges are
  // inclusive, so the same corner twice is one cell; it is not const because the call writes back
  // the area it really read.
  CHAR_INFO cell(int x, int y) const {
    CHAR_INFO got{};
    SMALL_RECT region{static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(x), static_cast<SHORT>(y)};
    ReadConsoleOutputW(buffer_, &got, COORD{1, 1}, COORD{0, 0}, &region);
    return got;
  }
  // Reads cell by cell along one row. The run has to fit in that row, since x + i does not go on
  // to the next one.
  std::wstring text(int x, int y, int length) const {
    std::wstring s;
    for (int i = 0; i < length; ++i) s += cell(x + i, y).Char.UnicodeChar;
    return s;
  }
  void set_cursor(int x, int y) { SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)}); }

  // The fixture owns the handle. A WindowsConsoleScreen in a test is a local of its body, so it is
  // destroyed, and has put its changes back, before TearDown closes the buffer.
  HANDLE buffer_ = INVALID_HANDLE_VALUE;
  COORD size_{};
  // Taken once in SetUp. A test that lets the window move has to ask the console again, as the one
  // for a cursor below row 25 does.
  SMALL_RECT window_{};
};

TEST_F(WindowsConsoleScreenTest, WritesTheGlyphsAndThePcAttributes) {
  WindowsConsoleScreen screen(buffer_);
  // An attribute has the background in its high four bits and the colour of the text in the low
  // ones: 0x1E is colour 14 on colour 1.
  const WindowsConsoleCell cells[] = {{u'Д', 0x1E}, {u'\u2591', 0x4F}, {u'7', 0x06}};
  // Positions are column, then row, both from 1, so {3, 2} is window_.Left + 2 and window_.Top +
  // 1.
  screen.write_cells({3, 2}, cells);
  EXPECT_EQ(text(window_.Left + 2, window_.Top + 1, 3), L"Д░7");
  EXPECT_EQ(cell(window_.Left + 2, window_.Top + 1).Attributes, 0x1E);
  EXPECT_EQ(cell(window_.Left + 3, window_.Top + 1).Attributes, 0x4F);
  EXPECT_EQ(text(window_.Left + 1, window_.Top + 1, 1), L".") << "nothing beside them";
}

TEST_F(WindowsConsoleScreenTest, ScrollsTheGame80x25AloneAndPlacesTheCursor) {
  WindowsConsoleScreen screen(buffer_);
  const WindowsConsoleCell mark[] = {{u'M', 0x07}};
  // The mark goes on row 2 so that one scroll brings it to row 1, where it can still be read.
  screen.write_cells({1, 2}, mark);
  screen.scroll_up(WindowsConsoleCell{u' ', 0x07});
  EXPECT_EQ(text(window_.Left, window_.Top, 1), L"M");
  EXPECT_EQ(text(window_.Left, window_.Top + 24, 80), std::wstring(80, L' '));
  EXPECT_EQ(text(window_.Left, window_.Top + 25, 1), L".") << "below the game nothing moved";

  screen.place_cursor({5, 7});
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(buffer_, &info);
  EXPECT_EQ(info.dwCursorPosition.X, window_.Left + 4);
  EXPECT_EQ(info.dwCursorPosition.Y, window_.Top + 6);
}

TEST_F(WindowsConsoleScreenTest, BlanksBesideAndBelowTheGameAndTheWholeWindow) {
  WindowsConsoleScreen screen(buffer_);
  screen.blank_outside(0x07);
  // The dots in the game's area can only be checked before blank_window, which wipes them; hence
  // the order of the two calls.
  EXPECT_EQ(text(window_.Left, window_.Top, 80), std::wstring(80, L'.')) << "the game's cells stay";
  // A window of exactly 25 rows has nothing below the game, and one of 80 columns nothing beside
  // it, so each check runs only where there is room.
  if (window_.Bottom - window_.Top + 1 > 25) {
    EXPECT_EQ(text(window_.Left, window_.Top + 25, 80), std::wstring(80, L' '));
  }
  if (window_.Right - window_.Left + 1 > 80) {
    EXPECT_EQ(text(window_.Left + 80, window_.Top, 1), L" ");
  }
  screen.blank_window(0x07);
  EXPECT_EQ(text(window_.Left, window_.Top, 80), std::wstring(80, L' '));
}

TEST_F(WindowsConsoleScreenTest, ACursorBelowRow25MakesRoomAtTheTopOfTheWindow) {
  if (window_.Bottom - window_.Top + 1 < 31) GTEST_SKIP() << "the window has no row below 30";
  const DWORD cursor_row = window_.Top + 29;  // row 30 of the window
  DWORD done = 0;
  WriteConsoleOutputCharacterW(buffer_, L"prompt>", 7, COORD{window_.Left, static_cast<SHORT>(cursor_row)}, &done);
  set_cursor(window_.Left + 7, static_cast<int>(cursor_row));
  WindowsConsoleScreen screen(buffer_);
  // The seven characters of the prompt leave the cursor in column 8. Row 30 has to become row 25,
  // so everything moves by five and the column stays.
  EXPECT_EQ(screen.place_game(), (Position{8, 25}));
  // The window went down by five rows, or its text up by five.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(buffer_, &info);
  // Counted from the window as it is now, which makes the check hold whichever of the two ways the
  // room was made.
  EXPECT_EQ(text(info.srWindow.Left, info.srWindow.Top + 24, 7), L"prompt>");
}

TEST_F(WindowsConsoleScreenTest, TheCursorShowsWhileTheGameRunsAndItsLookComesBack) {
  // The cursor starts hidden so that the two looks differ. Had it started visible, a screen that
  // never put anything back would pass as well.
  CONSOLE_CURSOR_INFO hidden{25, FALSE};
  SetConsoleCursorInfo(buffer_, &hidden);
  {
    WindowsConsoleScreen screen(buffer_);
    CONSOLE_CURSOR_INFO during{};
    GetConsoleCursorInfo(buffer_, &during);
    EXPECT_TRUE(during.bVisible);
  }
  CONSOLE_CURSOR_INFO after{};
  GetConsoleCursorInfo(buffer_, &after);
  EXPECT_FALSE(after.bVisible);
}

// cbSize must be set before the call, or Windows refuses it. The check is an EXPECT since an
// ASSERT returns no value and cannot stand in a function that has to return one.
std::array<COLORREF, 16> colour_table(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetConsoleScreenBufferInfoEx(buffer, &info));
  std::array<COLORREF, 16> table{};
  std::copy(std::begin(info.ColorTable), std::end(info.ColorTable), table.begin());
  return table;
}

SMALL_RECT window_of(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(buffer, &info);
  return info.srWindow;
}

// SMALL_RECT is a plain Windows struct with no comparison. GoogleTest's templates would not find
// this one, as it lies in an unnamed namespace and the struct in the global one, so the tests
// write EXPECT_TRUE(a == b) and not EXPECT_EQ.
bool operator==(const SMALL_RECT& a, const SMALL_RECT& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

TEST_F(WindowsConsoleScreenTest, TheConsolesColoursAreThePcsWhileTheGameRunsAndComeBack) {
  // A scheme of the player's own, with a pale yellow and a greyish blue.
  std::array<COLORREF, 16> scheme{};
  // Gives every entry its own colour, so a table put back in the wrong order shows: entry 1 is
  // (10, 21, 197), entry 2 (20, 22, 194).
  for (std::size_t i = 0; i < scheme.size(); ++i) scheme[i] = RGB(10 * i, 20 + i, 200 - 3 * i);
  scheme[14] = RGB(0xF9, 0xF1, 0xA5);
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  // Setting writes every field of the structure, so it is first filled from the buffer and then
  // only the colours are replaced.
  ASSERT_TRUE(GetConsoleScreenBufferInfoEx(buffer_, &info));
  std::copy(scheme.begin(), scheme.end(), std::begin(info.ColorTable));
  ASSERT_TRUE(SetConsoleScreenBufferInfoEx(buffer_, &info));
  // Setting the extended information can change the window's size, so the window is put back
  // before the screen under test sees it.
  SetConsoleWindowInfo(buffer_, TRUE, &window_);
  if (colour_table(buffer_) != scheme) GTEST_SKIP() << "this console keeps no colour table (wine's reports zeros)";
  {
    WindowsConsoleScreen screen(buffer_);
    const std::array<COLORREF, 16> pc = colour_table(buffer_);
    EXPECT_EQ(pc[1], RGB(0x00, 0x00, 0xAA)) << "blue";
    EXPECT_EQ(pc[6], RGB(0xAA, 0x55, 0x00)) << "brown, not dark yellow";
    EXPECT_EQ(pc[7], RGB(0xAA, 0xAA, 0xAA)) << "light grey";
    EXPECT_EQ(pc[8], RGB(0x55, 0x55, 0x55)) << "grey";
    EXPECT_EQ(pc[14], RGB(0xFF, 0xFF, 0x55)) << "yellow";
    EXPECT_EQ(pc[15], RGB(0xFF, 0xFF, 0xFF)) << "white";
  }
  EXPECT_EQ(colour_table(buffer_), scheme);
}

// conhost takes the window given with the colours as one column and one
// row smaller; wine's console keeps no colours at all.
TEST_F(WindowsConsoleScreenTest, TheWindowKeepsItsSizeAsTheColoursChange) {
  {
    WindowsConsoleScreen screen(buffer_);
    EXPECT_TRUE(window_of(buffer_) == window_);
  }
  EXPECT_TRUE(window_of(buffer_) == window_);
}

TEST(WindowsConsoleScreen, RefusesWhatIsNoConsole) {
  HANDLE file = CreateFileW(L"NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The NUL device opens as a good handle but has no screen buffer. The constructor throws, so no
  // object exists to clean up, and the handle is still the test's to close.
  EXPECT_THROW(WindowsConsoleScreen{file}, WindowsConsoleError);
  CloseHandle(file);
}

}  // namespace
}  // namespace quelmoth

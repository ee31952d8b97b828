/*
 * Game positions, counted from 1, become buffer cells by adding origin_, the buffer coordinates of
 * the window's top left, so the origin has to be right before anything is drawn. The constructor,
 * place_game, follow_window and blank_window take it from the live window; between those calls it
 * stays put even if the window scrolls. The constructor saves the console's look before changing
 * it, and the destructor puts it back.
 */
#include "platform/windows/windows_console_screen.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "console/pc_palette.h"
#include "platform/windows/windows_console_error.h"

namespace quelmoth {
namespace {

// The PC's palette as the console's COLORREFs, 0x00BBGGRR.
std::array<COLORREF, 16> pc_colour_table() {
  std::array<COLORREF, 16> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::uint32_t rgb = kPcPaletteRgb[i];
    // RGB() puts red in the low byte, so the bytes change order: 0xAA5500 becomes 0x000055AA.
    table[i] = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  return table;
}

}  // namespace

WindowsConsoleScreen::WindowsConsoleScreen(HANDLE output) : output_(output) {
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  // Both reads come before any change to the console: a constructor that throws gets no destructor
  // call, so there must be nothing to undo yet.
  if (!GetConsoleScreenBufferInfo(output_, &buffer) || !GetConsoleCursorInfo(output_, &saved_cursor_))
    throw WindowsConsoleError("standard output must be a console window");
  saved_attributes_ = buffer.wAttributes;
  origin_ = {buffer.srWindow.Left, buffer.srWindow.Top};
  CONSOLE_CURSOR_INFO shown = saved_cursor_;
  shown.bVisible = TRUE;
  SetConsoleCursorInfo(output_, &shown);
  CONSOLE_SCREEN_BUFFER_INFOEX colours{};
  colours.cbSize = sizeof colours;
  if (GetConsoleScreenBufferInfoEx(output_, &colours)) {
    saved_colours_.emplace();
    std::copy(std::begin(colours.ColorTable), std::end(colours.ColorTable), saved_colours_->begin());
    set_colour_table(pc_colour_table());
  }
}

WindowsConsoleScreen::~WindowsConsoleScreen() {
  if (saved_colours_) set_colour_table(*saved_colours_);
  SetConsoleCursorInfo(output_, &saved_cursor_);
  SetConsoleTextAttribute(output_, saved_attributes_);
}

void WindowsConsoleScreen::set_colour_table(const std::array<COLORREF, 16>& colours) {
  CONSOLE_SCREEN_BUFFER_INFOEX buffer{};
  buffer.cbSize = sizeof buffer;
  // Returns quietly instead of using info(), which throws: the destructor comes through here too,
  // and an exception leaving it would end the program. The full read is needed because the write
  // below sets every field, not just the colours.
  if (!GetConsoleScreenBufferInfoEx(output_, &buffer)) return;
  const SMALL_RECT window = buffer.srWindow;
  std::copy(colours.begin(), colours.end(), std::begin(buffer.ColorTable));
  SetConsoleScreenBufferInfoEx(output_, &buffer);
  // conhost takes the window's right and bottom edge given here as one
  // past it, and the window shrinks by a column and a row: it is put back.
  CONSOLE_SCREEN_BUFFER_INFO after{};
  if (!GetConsoleScreenBufferInfo(output_, &after)) return;
  const SMALL_RECT now = after.srWindow;
  if (now.Left != window.Left || now.Top != window.Top || now.Right != window.Right || now.Bottom != window.Bottom)
    SetConsoleWindowInfo(output_, TRUE, &window);
}

CONSOLE_SCREEN_BUFFER_INFO WindowsConsoleScreen::info() const {
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  if (!GetConsoleScreenBufferInfo(output_, &buffer)) throw WindowsConsoleError("the console went away");
  return buffer;
}

COORD WindowsConsoleScreen::at(Position p) const {
  return {static_cast<SHORT>(origin_.X + p.column - 1), static_cast<SHORT>(origin_.Y + p.row - 1)};
}

WindowSize WindowsConsoleScreen::window_size() const {
  const SMALL_RECT window = info().srWindow;
  // The window's edges are inclusive: Left 0 and Right 79 are 80 columns.
  return {window.Right - window.Left + 1, window.Bottom - window.Top + 1};
}

void WindowsConsoleScreen::follow_window() {
  const SMALL_RECT window = info().srWindow;
  origin_ = {window.Left, window.Top};
}

Position WindowsConsoleScreen::place_game() {
  CONSOLE_SCREEN_BUFFER_INFO buffer = info();
  // Rows the cursor stands below row 25. With the window on buffer rows 100 to 129 and the cursor
  // on 129, that is 5; a buffer of 132 rows leaves room to go down 2, and the text goes up the
  // other 3.
  const int below = buffer.dwCursorPosition.Y - buffer.srWindow.Top - (kRows - 1);
  if (below > 0) {
    // The window goes down as far as the buffer lets it...
    const int room = buffer.dwSize.Y - 1 - buffer.srWindow.Bottom;
    const int down = std::min(below, room);
    if (down > 0) {
      // FALSE below makes these offsets to the edges; equal ones for top and bottom keep the
      // window's size.
      const SMALL_RECT by{0, static_cast<SHORT>(down), 0, static_cast<SHORT>(down)};
      SetConsoleWindowInfo(output_, FALSE, &by);
    }
    // ...and at the buffer's end its text goes up.
    if (const int up = below - std::max(down, 0); up > 0) {
      const SMALL_RECT text{0, static_cast<SHORT>(up), static_cast<SHORT>(buffer.dwSize.X - 1),
                            static_cast<SHORT>(buffer.dwSize.Y - 1)};
      CHAR_INFO blank{};
      blank.Char.UnicodeChar = L' ';
      blank.Attributes = buffer.wAttributes;
      // The buffer's first `up` rows are overwritten and lost. The cursor does not travel with
      // scrolled text, so it is moved by the same amount afterwards.
      ScrollConsoleScreenBufferW(output_, &text, nullptr, COORD{0, 0}, &blank);
      SetConsoleCursorPosition(output_, COORD{buffer.dwCursorPosition.X,
                                              static_cast<SHORT>(buffer.dwCursorPosition.Y - up)});
    }
    // The window and the cursor may both have moved, so the origin and the result need fresh
    // values.
    buffer = info();
  }
  origin_ = {buffer.srWindow.Left, buffer.srWindow.Top};
  return {buffer.dwCursorPosition.X - origin_.X + 1, buffer.dwCursorPosition.Y - origin_.Y + 1};
}

void WindowsConsoleScreen::write_cells(Position first, std::span<const WindowsConsoleCell> cells) {
  std::array<CHAR_INFO, kColumns> row{};
  // Cells past the 80th are dropped.
  const std::size_t count = std::min(cells.size(), row.size());
  for (std::size_t i = 0; i < count; ++i) {
    row[i].Char.UnicodeChar = static_cast<WCHAR>(cells[i].glyph);
    row[i].Attributes = cells[i].attributes;
  }
  const COORD from = at(first);
  SMALL_RECT region{from.X, from.Y, static_cast<SHORT>(from.X + count - 1), from.Y};
  WriteConsoleOutputW(output_, row.data(), COORD{static_cast<SHORT>(count), 1}, COORD{0, 0}, &region);
}

void WindowsConsoleScreen::scroll_up(WindowsConsoleCell fill) {
  const COORD top_left = at({1, 1});
  const COORD bottom_right = at({kColumns, kRows});
  const SMALL_RECT game{top_left.X, top_left.Y, bottom_right.X, bottom_right.Y};
  // Rows 2 to 25 move onto row 1. The clip to `game` keeps the cells beside and below it
  // untouched.
  const SMALL_RECT moved{game.Left, static_cast<SHORT>(game.Top + 1), game.Right, game.Bottom};
  CHAR_INFO blank{};
  blank.Char.UnicodeChar = static_cast<WCHAR>(fill.glyph);
  blank.Attributes = fill.attributes;
  ScrollConsoleScreenBufferW(output_, &moved, &game, top_left, &blank);
}

void WindowsConsoleScreen::place_cursor(Position where) { SetConsoleCursorPosition(output_, at(where)); }

void WindowsConsoleScreen::blank_run(COORD from, int length, std::uint16_t attributes) {
  // A window narrower than the game gives a negative length, such as 69 - 79 = -10, which would
  // become a huge count as a DWORD.
  if (length <= 0) return;
  DWORD done = 0;
  FillConsoleOutputCharacterW(output_, L' ', static_cast<DWORD>(length), from, &done);
  FillConsoleOutputAttribute(output_, attributes, static_cast<DWORD>(length), from, &done);
}

void WindowsConsoleScreen::blank_outside(std::uint16_t attributes) {
  const SMALL_RECT window = info().srWindow;
  const COORD last = at({kColumns, kRows});
  // A window of 100x30 gets 20 cells on each of the game's 25 rows here, then 5 full rows below.
  for (SHORT y = origin_.Y; y <= last.Y && y <= window.Bottom; ++y)
    blank_run(COORD{static_cast<SHORT>(last.X + 1), y}, window.Right - last.X, attributes);
  for (SHORT y = static_cast<SHORT>(last.Y + 1); y <= window.Bottom; ++y)
    blank_run(COORD{window.Left, y}, window.Right - window.Left + 1, attributes);
}

void WindowsConsoleScreen::blank_window(std::uint16_t attributes) {
  const SMALL_RECT window = info().srWindow;
  // The origin is taken again so that text written next, such as the notice, starts at the
  // window's present corner.
  origin_ = {window.Left, window.Top};
  for (SHORT y = window.Top; y <= window.Bottom; ++y)
    blank_run(COORD{window.Left, y}, window.Right - window.Left + 1, attributes);
}

}  // namespace quelmoth

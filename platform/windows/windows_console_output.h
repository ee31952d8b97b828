#pragma once
// What the Windows display asks of the console window. The real one is
// WindowsConsoleScreen; tests and the benchmark record and count the calls.

#include <cstdint>
#include <span>

#include "console/screen_model.h"

namespace quelmoth {

// A cell as the Windows console holds it (its CHAR_INFO): one UTF-16
// character and the attribute word, whose low byte has the PC attribute
// byte's layout apart from bit 7, which is a bright background there.
struct WindowsConsoleCell {
  char16_t glyph = u' ';
  std::uint16_t attributes = 0x07;
  friend bool operator==(const WindowsConsoleCell&, const WindowsConsoleCell&) = default;
};

class WindowsConsoleOutput {
 public:
  virtual ~WindowsConsoleOutput() = default;
  // Positions count from 1 at the top left of the game's 80x25 screen,
  // which is the top left of the window; the notice on a smaller window
  // uses the same positions.

  // `cells` from `first` to the right, all on one row.
  virtual void write_cells(Position first, std::span<const WindowsConsoleCell> cells) = 0;
  // The game's 80x25 moves up one row, as the console's own scroll: the
  // shell's text the game has not yet written over moves with it. The new
  // row 25 is blanks in `fill`.
  virtual void scroll_up(WindowsConsoleCell fill) = 0;
  virtual void place_cursor(Position where) = 0;
  // Blanks in `attributes` wherever the window shows something beside or
  // below the game's 80x25.
  virtual void blank_outside(std::uint16_t attributes) = 0;
  // Blanks the whole window.
  virtual void blank_window(std::uint16_t attributes) = 0;
};

}  // namespace quelmoth

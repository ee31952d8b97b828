#pragma once
// What the console tells the screen device, in the order it happened.

#include <cstdint>

#include "console/screen_model.h"

namespace quelmoth {

class Display {
 public:
  virtual ~Display() = default;

  // Called once by open_console. The display may keep `model` to repaint
  // from it later (resize, resume). Returns where the device's cursor
  // stands, inside the 80x25 screen.
  virtual Position open(const ScreenModel& model) = 0;

  virtual void cell_written(Position where, Cell cell) = 0;
  // The whole 80x25 screen scrolled up one row; the new row 25 is blank in `fill_attr`.
  virtual void scrolled(std::uint8_t fill_attr) = 0;
  // Every cell blanked in `fill_attr`.
  virtual void cleared(std::uint8_t fill_attr) = 0;
  virtual void cursor_moved(Position where) = 0;
  // The game is about to wait (for a key, in a pause, as the tone starts
  // or stops): everything so far must be visible now. Between two calls
  // no one can see the device, so a display may hold back what it is told
  // and send it here in one piece.
  virtual void flush() = 0;
};

}  // namespace quelmoth

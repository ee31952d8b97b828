#pragma once
// What the console tells the screen device, in the order it happened.
//
// Only flush() may wait or leave the game by an exception; the other calls
// record and return.

#include <cstdint>

#include "console/screen_model.h"

namespace quelmoth {

class Display {
 public:
  virtual ~Display() = default;

  // Called once by open_console. The display may keep `model` to repaint
  // from it later (resize, resume). Returns where the device's cursor
  // stands, inside the 80x25 screen. Records only, like the four calls
  // below: none of them blocks, stops the process or throws.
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
  // and send it here in one piece. On a real terminal a flush may block
  // until the terminal takes the bytes, and throw, to unwind the game to
  // main() with the terminal restored on the way, when a signal ends the
  // game meanwhile (Ctrl-C, kill, a hang-up) or the terminal goes away;
  // the game catches nothing of it. Ctrl-Z, a resize and the hold behind
  // the small-terminal notice wait for the keyboard's or the clock's wait
  // that follows. A test display does none of this.
  virtual void flush() = 0;
};

}  // namespace quelmoth

#pragma once
// What the console tells the screen device, in the order it happened.

#include <cstdint>

#include "console/screen_model.h"

namespace quelmoth {

// On a real terminal a call may block on output, until the terminal takes
// the bytes, and unwind: throw GameEnds to main(), the terminal restored on
// the way, when a signal ends the game meanwhile (Ctrl-C, kill, a hang-up)
// or the terminal goes away; the game never catches it. No call of the
// display stops the process on Ctrl-Z, repaints or
// holds behind the small-terminal notice: those wait for the keyboard's or
// the clock's next wait. Each call says what it may do; a test display
// does none of it.
class Display {
 public:
  virtual ~Display() = default;

  // Called once by open_console. The display may keep `model` to repaint
  // from it later (resize, resume). Returns where the device's cursor
  // stands, inside the 80x25 screen.
  // Real terminal: records only.
  virtual Position open(const ScreenModel& model) = 0;

  // Real terminal: records only.
  virtual void cell_written(Position where, Cell cell) = 0;
  // The whole 80x25 screen scrolled up one row; the new row 25 is blank in `fill_attr`.
  // Real terminal: may block on output and unwind, as text that scrolls on without a wait goes out in pieces.
  virtual void scrolled(std::uint8_t fill_attr) = 0;
  // Every cell blanked in `fill_attr`.
  // Real terminal: records only.
  virtual void cleared(std::uint8_t fill_attr) = 0;
  // Real terminal: records only.
  virtual void cursor_moved(Position where) = 0;

  // The game is about to wait (for a key, in a pause, as the tone starts
  // or stops): everything so far must be visible now. Between two calls
  // no one can see the device, so a display may hold back what it is told
  // and send it here in one piece.
  // Real terminal: may block on output and unwind.
  virtual void flush() = 0;
};

}  // namespace quelmoth

#pragma once

#include <optional>

#include "console/key_codes.h"

namespace quelmoth {

// The source of key presses. Presses are kept in arrival order until taken,
// also while the game is busy, sleeping or sounding the tone, and each one
// is told apart by the time its bytes arrived (a lone Esc from Alt and a
// key). The device keeps a bounded number; past that, what the player types
// waits outside the game, in order, until the game takes keys again.
//
// On a real terminal a call may block on output (what the game drew goes
// out first), stop the process on Ctrl-Z until the player's shell's fg, repaint
// (after fg or a resize), hold behind the small-terminal notice until the
// terminal is large enough (keys typed meanwhile wait for the game), and
// unwind: throw GameEnds to main(), the terminal restored on the way, when
// a signal ends the game or the terminal goes away; the game never catches
// it. Each call says what it may do.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The oldest key press that has arrived, without waiting for one.
  // Real terminal, with no key queued: may block on output, stop on Ctrl-Z, repaint, hold, unwind.
  virtual std::optional<KeyPress> take_key() = 0;
  // Waits, without spinning, until new input may have arrived. Presses
  // stay queued for take_key.
  // Real terminal: may block on output, stop on Ctrl-Z, repaint, hold, unwind.
  virtual void wait_for_input() = 0;
};

}  // namespace quelmoth

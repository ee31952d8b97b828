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
// On a real terminal both calls also answer what happened meanwhile: they
// block while the terminal is too small for the game (take_key too), stop
// the process on Ctrl-Z until the shell's fg and repaint, and throw, to
// unwind the game to main() with the terminal restored, when a signal ends
// the game or the terminal goes away.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The oldest key press that has arrived, without waiting for one.
  virtual std::optional<KeyPress> take_key() = 0;
  // Blocks (without spinning) until new input may have arrived. Presses
  // stay queued for take_key.
  virtual void wait_for_input() = 0;
};

}  // namespace quelmoth

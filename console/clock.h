#pragma once

#include <cstdint>

namespace quelmoth {

// Monotonic milliseconds. The game never reads the wall clock through this.
//
// On a real terminal a sleep may do what the keyboard's calls may (see
// keyboard.h): block on output, stop the process on Ctrl-Z until the
// player's shell's fg, repaint, hold behind the small-terminal notice, and unwind to
// main() by GameEnds, which the game does not catch.
class Clock {
 public:
  virtual ~Clock() = default;
  // Real terminal: reads the clock only.
  virtual std::uint64_t now_ms() = 0;
  // Returns once now_ms() >= deadline. Key presses that arrive meanwhile
  // wait, each with the time it arrived.
  // Real terminal: may block on output, stop on Ctrl-Z, repaint, hold (the sleep lasts until there is room), unwind.
  virtual void sleep_until(std::uint64_t deadline_ms) = 0;
};

}  // namespace quelmoth

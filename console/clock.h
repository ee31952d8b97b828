#pragma once

#include <cstdint>

namespace quelmoth {

// Monotonic milliseconds. The game never reads the wall clock through this.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t now_ms() = 0;
  // Returns once now_ms() >= deadline. Key presses that arrive meanwhile
  // wait, each with the time it arrived. On a real terminal the sleep also
  // answers what happens meanwhile, as the keyboard's calls do: it lasts
  // longer while the terminal is too small, stops the process on Ctrl-Z,
  // and throws when a signal ends the game or the terminal goes away.
  virtual void sleep_until(std::uint64_t deadline_ms) = 0;
};

}  // namespace quelmoth

#pragma once

#include <cstdint>

namespace quelmoth {

// Monotonic milliseconds. The game never reads the wall clock through this.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t now_ms() = 0;
  // Returns once now_ms() >= deadline. Key presses that arrive meanwhile wait.
  virtual void sleep_until(std::uint64_t deadline_ms) = 0;
};

}  // namespace quelmoth

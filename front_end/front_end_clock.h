#pragma once
// The game's time on a real device: the device's monotonic milliseconds,
// plus whatever a fast clock has jumped over, so that time never runs
// backwards and the key decoder's lone-Esc rule still sees real gaps
// between keys.

#include <cstdint>

#include "console/clock.h"
#include "front_end/clock_speed.h"

namespace quelmoth {

class FrontEndClock : public Clock {
 public:
  explicit FrontEndClock(ClockSpeed speed) : speed_(speed) {}

  std::uint64_t now_ms() final { return device_ms() + skipped_ms_; }
  // A fast clock first jumps to the deadline; the device's wait still runs,
  // so that a pause of the twin still paints, reads keys and answers
  // signals as the real one does.
  void sleep_until(std::uint64_t deadline_ms) final;

 protected:
  // The device's own monotonic clock.
  virtual std::uint64_t device_ms() = 0;
  // Until now_ms() >= `deadline_ms`, keys meanwhile kept for the game.
  virtual void wait_until(std::uint64_t deadline_ms) = 0;

 private:
  ClockSpeed speed_;
  std::uint64_t skipped_ms_ = 0;  // time the fast clock jumped over
};

}  // namespace quelmoth

#pragma once
// The browser's clock. A sleep hands the tab back to the browser, which
// paints, plays and queues keys meanwhile; while the window is too small
// for the screen, the sleep lasts until it is large enough again.

#include <cstdint>

#include "front_end/front_end_clock.h"

namespace quelmoth {

class WebClock : public FrontEndClock {
 public:
  using FrontEndClock::FrontEndClock;

 private:
  std::uint64_t device_ms() override;
  void wait_until(std::uint64_t deadline_ms) override;
};

}  // namespace quelmoth

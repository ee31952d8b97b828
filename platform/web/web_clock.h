#pragma once
// The browser's clock. A sleep hands the tab back to the browser, which
// paints, plays and queues keys meanwhile; while the window is too small
// for the screen, the sleep lasts until it is large enough again.

#include <cstdint>

#include "console/clock.h"

namespace quelmoth {

class WebClock : public Clock {
 public:
  // A fast clock skips every sleep, as the native test build does, so a
  // test page runs the intro's pauses at once.
  explicit WebClock(bool fast) : fast_(fast) {}
  std::uint64_t now_ms() override;
  void sleep_until(std::uint64_t deadline_ms) override;

 private:
  bool fast_;
  std::uint64_t skipped_ms_ = 0;
};

}  // namespace quelmoth

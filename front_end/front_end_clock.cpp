/*
 * Turns a fast clock's sleep into a jump of skipped_ms_.
 */
#include "front_end/front_end_clock.h"

namespace quelmoth {

void FrontEndClock::sleep_until(std::uint64_t deadline_ms) {
  if (speed_ == ClockSpeed::Fast) {
    const std::uint64_t now = now_ms();
    // For a deadline already past, the unsigned difference would wrap.
    if (deadline_ms > now) skipped_ms_ += deadline_ms - now;
  }
  wait_until(deadline_ms);
}

}  // namespace quelmoth

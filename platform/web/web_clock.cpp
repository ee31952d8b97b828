#include "platform/web/web_clock.h"

#include <emscripten.h>

namespace quelmoth {
namespace {

// Hands the tab to the browser for `ms`, and longer while the page holds
// the game behind its small-window notice.
EM_ASYNC_JS(void, page_sleep, (double ms), { await Module.page.sleep(ms); });

}  // namespace

std::uint64_t WebClock::now_ms() { return static_cast<std::uint64_t>(emscripten_get_now()) + skipped_ms_; }

void WebClock::sleep_until(std::uint64_t deadline_ms) {
  if (fast_) {
    const std::uint64_t now = now_ms();
    if (deadline_ms > now) skipped_ms_ += deadline_ms - now;
    page_sleep(0);  // still let the page paint and take keys
    return;
  }
  // A timer may fire a little early; sleep again for what is left.
  for (std::uint64_t now = now_ms(); now < deadline_ms; now = now_ms())
    page_sleep(static_cast<double>(deadline_ms - now));
}

}  // namespace quelmoth

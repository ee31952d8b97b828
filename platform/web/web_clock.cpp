#include "platform/web/web_clock.h"

#include <emscripten.h>

namespace quelmoth {
namespace {

// Hands the tab to the browser for `ms`, and longer while the page holds
// the game behind its small-window notice.
EM_ASYNC_JS(void, page_sleep, (double ms), { await Module.page.sleep(ms); });

}  // namespace

std::uint64_t WebClock::device_ms() { return static_cast<std::uint64_t>(emscripten_get_now()); }

void WebClock::wait_until(std::uint64_t deadline_ms) {
  // At least once, so that a pause the fast clock has jumped over still
  // lets the page paint and take keys; a timer may fire a little early,
  // so sleep again for what is left.
  std::uint64_t now = now_ms();
  do {
    page_sleep(static_cast<double>(deadline_ms > now ? deadline_ms - now : 0));
    now = now_ms();
  } while (now < deadline_ms);
}

}  // namespace quelmoth

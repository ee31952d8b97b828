// Quelmoth in a browser tab: the same game, with the page's screen,
// keyboard, clock, tone and storage as its devices.

#include <emscripten.h>

#include "front_end/arrived_keys.h"
#include "front_end/blink_phase.h"
#include "front_end/clock_speed.h"
#include "front_end/run_front_end.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_display.h"
#include "platform/web/web_file_store.h"
#include "platform/web/web_keyboard.h"
#include "platform/web/web_speaker.h"

namespace {

EM_JS(void, page_game_ended, (), { Module.page.gameEnded(); });

// The page asks web_size_notice.cpp for the small-window notice's words.
EM_JS(void, page_offer_size_notice, (), {
  Module.page.offerSizeNotice((columns, rows) => UTF8ToString(_quelmoth_size_notice(columns, rows)));
});

// The page's key queue and blinking keep the bound and the phases every
// front end keeps.
EM_JS(void, page_use_front_end_rules, (int key_queue_limit, int blink_phase_ms, int cursor_blink_phase_ms), {
  Module.page.useFrontEndRules({keyQueueLimit : key_queue_limit, blinkPhaseMs : blink_phase_ms,
                                cursorBlinkPhaseMs : cursor_blink_phase_ms});
});

}  // namespace

int main() {
  using namespace quelmoth;
  page_use_front_end_rules(static_cast<int>(ArrivedKeys::kLimit), static_cast<int>(kBlinkPhaseMs),
                           static_cast<int>(kCursorBlinkPhaseMs));
  page_offer_size_notice();
  WebDisplay display;
  WebKeyboard keyboard;
  WebClock clock(kThisProgramsClock);
  WebSpeaker speaker;
  WebFileStore files;
  run_front_end({display, keyboard, clock, speaker, files});
  // Esc on the main screen: the screen stays as the game left it.
  page_game_ended();
  return 0;
}

// Quelmoth in a browser tab: the same game, with the page's screen,
// keyboard, clock, tone and storage as its devices.

#include <emscripten.h>

#include "console/console.h"
#include "model/game_state.h"
#include "model/random.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_display.h"
#include "platform/web/web_file_store.h"
#include "platform/web/web_keyboard.h"
#include "platform/web/web_speaker.h"
#include "play/startup.h"

namespace {

EM_JS(void, page_game_ended, (), { Module.page.gameEnded(); });

// The page asks web_size_notice.cpp for the small-window notice's words.
EM_JS(void, page_offer_size_notice, (), {
  Module.page.offerSizeNotice((columns, rows) => UTF8ToString(_quelmoth_size_notice(columns, rows)));
});

}  // namespace

int main() {
  using namespace quelmoth;
  page_offer_size_notice();
#ifdef QUELMOTH_FAST_CLOCK
  constexpr bool kFastClock = true;
#else
  constexpr bool kFastClock = false;
#endif
  WebDisplay display;
  WebKeyboard keyboard;
  WebClock clock(kFastClock);
  WebSpeaker speaker;
  Console console(display, keyboard, clock, speaker);
  ClockSeededRandom random;
  GameState state;
  WebFileStore files;
  Game game{console, random, state, files};
  run_game(game);
  // Esc on the main screen: the screen stays as the game left it.
  page_game_ended();
  return 0;
}

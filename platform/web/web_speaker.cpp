/*
 * Forwards tones to the page's script by plain EM_JS calls, which do not suspend the game, keeping
 * no state.
 */
#include "platform/web/web_speaker.h"

#include <emscripten.h>

namespace quelmoth {
namespace {

EM_JS(void, page_tone_on, (int hertz), { Module.page.toneOn(hertz); });
EM_JS(void, page_tone_off, (), { Module.page.toneOff(); });

}  // namespace

void WebSpeaker::tone_on(std::uint16_t hertz) { page_tone_on(hertz); }
void WebSpeaker::tone_off() { page_tone_off(); }

}  // namespace quelmoth

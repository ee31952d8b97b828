#pragma once
// The browser's tone: a square wave through Web Audio. Browsers allow sound
// only after the player has pressed a key, so a tone before that is silent.

#include "console/speaker.h"

namespace quelmoth {

class WebSpeaker : public Speaker {
 public:
  void tone_on(std::uint16_t hertz) override;
  void tone_off() override;
};

}  // namespace quelmoth

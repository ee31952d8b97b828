#pragma once
// The last resort: the terminal's bell, which has neither pitch nor length,
// rung once when a tone begins.

#include <cstdint>
#include <functional>
#include <utility>

#include "console/speaker.h"

namespace quelmoth {

class TerminalBellSpeaker : public Speaker {
 public:
  // `ring` sends BEL through the terminal's own output, in order with the
  // screen's bytes.
  explicit TerminalBellSpeaker(std::function<void()> ring) : ring_(std::move(ring)) {}

  void tone_on(std::uint16_t) override {
    if (ring_) ring_();
  }
  void tone_off() override {}

 private:
  std::function<void()> ring_;
};

}  // namespace quelmoth

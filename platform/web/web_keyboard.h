#pragma once
// The browser's keyboard: the page queues every key event as it comes, also
// while the game computes or pauses; the game takes them from that queue.

#include "console/keyboard.h"

namespace quelmoth {

class WebKeyboard : public Keyboard {
 public:
  std::optional<KeyPress> take_key() override;
  // Suspends the game until the page has a key event: no processor is used
  // while the player thinks.
  void wait_for_input() override;
};

}  // namespace quelmoth

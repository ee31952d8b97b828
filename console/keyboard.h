#pragma once

#include <cstdint>
#include <optional>

namespace quelmoth {

// One key press. A key with a character has its code page 866 code;
// a key without one has code 0 and its PC BIOS extended code.
struct KeyPress {
  std::uint8_t code = 0;
  std::uint8_t extended = 0;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The source of key presses. Presses are kept in arrival order until taken,
// also while the game is busy or sleeping.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The oldest key press that has arrived, without waiting.
  virtual std::optional<KeyPress> take_key() = 0;
  // Blocks (without spinning) until new input may have arrived. Presses
  // stay queued for take_key.
  virtual void wait_for_input() = 0;
};

}  // namespace quelmoth

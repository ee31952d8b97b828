#pragma once
// The key presses the game reads, in the codes of the PC keyboard: what
// every platform's keyboard turns its own key events into.

#include <cstdint>

namespace quelmoth {

// One key press. A key with a character has its code page 866 code;
// a key without one has code 0 and its PC BIOS extended code
// (console/bios_keys.h).
struct KeyPress {
  std::uint8_t code = 0;
  std::uint8_t extended = 0;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The control keys' codes, as on the PC.
inline constexpr std::uint8_t kKeyBackspace = 8;
inline constexpr std::uint8_t kKeyTab = 9;
inline constexpr std::uint8_t kKeyEnter = 13;
inline constexpr std::uint8_t kKeyEsc = 27;

// Ctrl with a letter, either case: Ctrl-A is 1 up to Ctrl-Z 26.
constexpr std::uint8_t ctrl_letter_code(char letter) {
  return static_cast<std::uint8_t>((letter | 0x20) - 'a' + 1);
}

}  // namespace quelmoth

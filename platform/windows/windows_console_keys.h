#pragma once
// A key event of the Windows console (its KEY_EVENT_RECORD) as the game's
// keyboard sees it: the same codes as any other platform gives for the
// same key. Plain C++ with Windows' values spelled out, so that the table
// is tested on any machine against the terminal's decoder.

#include <cstdint>
#include <optional>

#include "console/key_codes.h"

namespace quelmoth {

struct WindowsConsoleKeyEvent {
  bool key_down = true;
  std::uint16_t repeat_count = 1;  // a held key's repeats, in one event
  std::uint16_t virtual_key = 0;   // the layout's key code (VK_...)
  std::uint16_t scan_code = 0;     // the physical key, PC scan code set 1
  char16_t character = 0;          // what the layout types, UTF-16; 0 for none
  std::uint32_t control_keys = 0;  // modifiers and key flags, below
};

// dwControlKeyState's bits, as wincon.h has them.
namespace control_key {
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint32_t kShift = 0x0010;
inline constexpr std::uint32_t kEnhancedKey = 0x0100;  // a grey key of the enhanced keyboard
}  // namespace control_key

// The virtual-key codes the table names, as winuser.h has them.
namespace virtual_key {
inline constexpr std::uint16_t kBack = 0x08;
inline constexpr std::uint16_t kTab = 0x09;
inline constexpr std::uint16_t kReturn = 0x0D;
inline constexpr std::uint16_t kShift = 0x10;
inline constexpr std::uint16_t kControl = 0x11;
inline constexpr std::uint16_t kMenu = 0x12;  // Alt
inline constexpr std::uint16_t kEscape = 0x1B;
inline constexpr std::uint16_t kPageUp = 0x21;  // VK_PRIOR
inline constexpr std::uint16_t kPageDown = 0x22;  // VK_NEXT
inline constexpr std::uint16_t kEnd = 0x23;
inline constexpr std::uint16_t kHome = 0x24;
inline constexpr std::uint16_t kLeft = 0x25;
inline constexpr std::uint16_t kUp = 0x26;
inline constexpr std::uint16_t kRight = 0x27;
inline constexpr std::uint16_t kDown = 0x28;
inline constexpr std::uint16_t kInsert = 0x2D;
inline constexpr std::uint16_t kDelete = 0x2E;
inline constexpr std::uint16_t kNumpad0 = 0x60;  // the keypad's digits with Num Lock on; 1..9 follow
inline constexpr std::uint16_t kNumpad9 = 0x69;
inline constexpr std::uint16_t kF1 = 0x70;  // F2..F12 follow
inline constexpr std::uint16_t kF12 = 0x7B;
}  // namespace virtual_key

// The key press one event gives, or nothing: a key's release, a modifier
// alone, a dead key, a character code page 866 does not have. The repeat
// count is the caller's to honour. With Alt or Ctrl the physical key
// counts, as on the PC, whatever the layout; a character that AltGr types
// is that character.
std::optional<KeyPress> windows_console_key(const WindowsConsoleKeyEvent& event);

// The key table over the console's stream of events, which remembers the
// one thing a single event cannot tell: a code typed on the keypad with
// Alt held arrives as a character on the release of Alt, and is taken only
// when keypad digits were typed while that Alt was down. Wine's console
// also puts a letter there when Alt was let go before the letter's key
// (Alt+n released early), which must not move the day on.
class WindowsConsoleKeys {
 public:
  std::optional<KeyPress> take(const WindowsConsoleKeyEvent& event);

 private:
  bool alt_held_ = false;
  bool keypad_digits_ = false;  // typed since Alt went down
};

}  // namespace quelmoth

#include "platform/windows/windows_console_keys.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "console/bios_keys.h"
#include "console/cp866.h"

namespace quelmoth {
namespace {

struct NamedKeyRow {
  std::uint16_t virtual_key;
  NamedKey named;
};

// The keys with no character; the codes come from the one BIOS table the
// terminal's decoder uses too. The keypad's keys with Num Lock off have
// the same virtual keys as the grey ones, as the PC gives them the same
// extended codes.
constexpr std::array<NamedKeyRow, 10> kNamedKeys = {{
    {virtual_key::kUp, NamedKey::Up},         {virtual_key::kDown, NamedKey::Down},
    {virtual_key::kLeft, NamedKey::Left},     {virtual_key::kRight, NamedKey::Right},
    {virtual_key::kHome, NamedKey::Home},     {virtual_key::kEnd, NamedKey::End},
    {virtual_key::kPageUp, NamedKey::PageUp}, {virtual_key::kPageDown, NamedKey::PageDown},
    {virtual_key::kInsert, NamedKey::Insert}, {virtual_key::kDelete, NamedKey::Delete},
}};

struct ControlKeyRow {
  std::uint16_t virtual_key;
  std::uint8_t code;
};

// The key decides, not the character that comes with it: wine's console
// gives Esc none, and Ctrl+Backspace comes with 0x7F.
constexpr std::array<ControlKeyRow, 4> kControlKeys = {{
    {virtual_key::kReturn, kKeyEnter},
    {virtual_key::kEscape, kKeyEsc},
    {virtual_key::kBack, kKeyBackspace},
    {virtual_key::kTab, kKeyTab},  // with a modifier it is the BIOS back-tab row instead
}};

// The Latin letter, digit, '-' or '=' printed on the physical key of PC
// scan code `scan` on the PC's QWERTY keyboard; 0 for other keys.
constexpr std::array<char, 0x36> kScanCodeAscii = {
    0,   0,   '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=', 0,   0,    // 00-0F
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', 0,   0,   0,   0,   'a', 's',  // 10-1F
    'd', 'f', 'g', 'h', 'j', 'k', 'l', 0,   0,   0,   0,   0,   'z', 'x', 'c', 'v',  // 20-2F
    'b', 'n', 'm', 0,   0,   0,                                                      // 30-35
};

// The keypad's digit keys by their PC scan codes, 7 8 9 / 4 5 6 / 1 2 3 / 0:
// with Num Lock off they report Home, Up and the rest, but still type a
// digit of an Alt code.
constexpr std::array<std::uint16_t, 10> kKeypadDigitScanCodes = {0x47, 0x48, 0x49, 0x4B, 0x4C,
                                                                  0x4D, 0x4F, 0x50, 0x51, 0x52};

bool is_keypad_digit(const WindowsConsoleKeyEvent& event) {
  if (event.virtual_key >= virtual_key::kNumpad0 && event.virtual_key <= virtual_key::kNumpad9) return true;
  // The grey keys of the same names come with the enhanced-key flag.
  if (event.control_keys & control_key::kEnhancedKey) return false;
  return std::find(kKeypadDigitScanCodes.begin(), kKeypadDigitScanCodes.end(), event.scan_code) !=
         kKeypadDigitScanCodes.end();
}

char physical_key_ascii(std::uint16_t scan) {
  return scan < kScanCodeAscii.size() ? kScanCodeAscii[scan] : 0;
}

Modifiers modifiers_of(std::uint32_t control) {
  return Modifiers{.shift = (control & control_key::kShift) != 0,
                   .alt = (control & (control_key::kLeftAlt | control_key::kRightAlt)) != 0,
                   .ctrl = (control & (control_key::kLeftCtrl | control_key::kRightCtrl)) != 0};
}

std::optional<KeyPress> character_key(char16_t ch) {
  // A surrogate is half of a character outside code page 866.
  if (ch >= 0xD800 && ch <= 0xDFFF) return std::nullopt;
  const std::optional<std::uint8_t> cp = unicode_to_cp866(ch);
  if (!cp || *cp < 32) return std::nullopt;
  return KeyPress{*cp, 0};
}

}  // namespace

std::optional<KeyPress> windows_console_key(const WindowsConsoleKeyEvent& event) {
  if (!event.key_down) return std::nullopt;
  const Modifiers modifiers = modifiers_of(event.control_keys);
  for (const NamedKeyRow& row : kNamedKeys)
    if (row.virtual_key == event.virtual_key) return bios_key(row.named, modifiers);
  if (event.virtual_key >= virtual_key::kF1 && event.virtual_key <= virtual_key::kF12)
    return bios_key(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (event.virtual_key - virtual_key::kF1)),
                    modifiers);
  for (const ControlKeyRow& row : kControlKeys) {
    if (row.virtual_key != event.virtual_key) continue;
    if (row.code == kKeyTab && (modifiers.shift || modifiers.ctrl)) return bios_key(NamedKey::ShiftTab, modifiers);
    // Alt with a control key has no code, as from a terminal: never an
    // Esc that would end the game on the main screen.
    if (modifiers.alt) return std::nullopt;
    return KeyPress{row.code, 0};
  }
  // AltGr is Right Alt with Left Ctrl to Windows; what it types is the
  // layout's character (AltGr+Q is @ on a German keyboard).
  const bool alt_gr = (event.control_keys & control_key::kRightAlt) && (event.control_keys & control_key::kLeftCtrl);
  if (alt_gr && event.character >= 32) return character_key(event.character);
  // With Alt or Ctrl the key counts, not the layout's character: Ctrl-Ф is
  // Ctrl-A on a Russian keyboard, as on the PC.
  if (modifiers.alt) {
    const char ascii = physical_key_ascii(event.scan_code);
    return ascii != 0 ? bios_alt_key(ascii) : std::nullopt;
  }
  if (modifiers.ctrl) {
    const char ascii = physical_key_ascii(event.scan_code);
    if (ascii < 'a' || ascii > 'z') return std::nullopt;
    return KeyPress{ctrl_letter_code(ascii), 0};
  }
  if (event.character == 0) return std::nullopt;
  return character_key(event.character);
}

std::optional<KeyPress> WindowsConsoleKeys::take(const WindowsConsoleKeyEvent& event) {
  if (event.virtual_key == virtual_key::kMenu) {
    // Each press of Alt begins a code afresh, and its release ends it; a
    // held Alt repeats its key-down, which begins nothing.
    if (event.key_down) {
      if (!alt_held_) keypad_digits_ = false;
      alt_held_ = true;
      return std::nullopt;
    }
    const bool typed = keypad_digits_;
    keypad_digits_ = false;
    alt_held_ = false;
    if (!typed || event.character == 0) return std::nullopt;
    return character_key(event.character);
  }
  const bool alt = (event.control_keys & (control_key::kLeftAlt | control_key::kRightAlt)) != 0;
  if (event.key_down && alt && is_keypad_digit(event)) keypad_digits_ = true;
  return windows_console_key(event);
}

}  // namespace quelmoth

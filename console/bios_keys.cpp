#include "console/bios_keys.h"

#include <array>
#include <cstddef>

namespace quelmoth {
namespace {

struct BiosCodes {
  NamedKey key;
  std::uint8_t plain, shift, ctrl, alt;
};

// Extended codes in decimal, hex in the comment. Shift does not change the
// code of a grey cursor key; it does change the function keys'.
constexpr std::array<BiosCodes, 23> kBiosKeys = {{
    {NamedKey::Up, 72, 72, 141, 152},         // 48h 48h 8Dh 98h
    {NamedKey::Down, 80, 80, 145, 160},       // 50h 50h 91h A0h
    {NamedKey::Left, 75, 75, 115, 155},       // 4Bh 4Bh 73h 9Bh
    {NamedKey::Right, 77, 77, 116, 157},      // 4Dh 4Dh 74h 9Dh
    {NamedKey::Home, 71, 71, 119, 151},       // 47h 47h 77h 97h
    {NamedKey::End, 79, 79, 117, 159},        // 4Fh 4Fh 75h 9Fh
    {NamedKey::PageUp, 73, 73, 132, 153},     // 49h 49h 84h 99h
    {NamedKey::PageDown, 81, 81, 118, 161},   // 51h 51h 76h A1h
    {NamedKey::Insert, 82, 82, 146, 162},     // 52h 52h 92h A2h
    {NamedKey::Delete, 83, 83, 147, 163},     // 53h 53h 93h A3h
    {NamedKey::F1, 59, 84, 94, 104},          // 3Bh 54h 5Eh 68h
    {NamedKey::F2, 60, 85, 95, 105},          // 3Ch 55h 5Fh 69h
    {NamedKey::F3, 61, 86, 96, 106},          // 3Dh 56h 60h 6Ah
    {NamedKey::F4, 62, 87, 97, 107},          // 3Eh 57h 61h 6Bh
    {NamedKey::F5, 63, 88, 98, 108},          // 3Fh 58h 62h 6Ch
    {NamedKey::F6, 64, 89, 99, 109},          // 40h 59h 63h 6Dh
    {NamedKey::F7, 65, 90, 100, 110},         // 41h 5Ah 64h 6Eh
    {NamedKey::F8, 66, 91, 101, 111},         // 42h 5Bh 65h 6Fh
    {NamedKey::F9, 67, 92, 102, 112},         // 43h 5Ch 66h 70h
    {NamedKey::F10, 68, 93, 103, 113},        // 44h 5Dh 67h 71h
    {NamedKey::F11, 133, 135, 137, 139},      // 85h 87h 89h 8Bh
    {NamedKey::F12, 134, 136, 138, 140},      // 86h 88h 8Ah 8Ch
    {NamedKey::ShiftTab, 15, 15, 148, 165},   // 0Fh, Ctrl+Tab 94h, Alt+Tab A5h
}};

constexpr bool rows_in_key_order() {
  for (std::size_t i = 0; i < kBiosKeys.size(); ++i)
    if (static_cast<std::size_t>(kBiosKeys[i].key) != i) return false;
  return true;
}
static_assert(rows_in_key_order(), "kBiosKeys is indexed by NamedKey");

// Scan codes of the letter keys a..z on the PC's QWERTY keyboard; with Alt
// the BIOS gives the scan code alone, whatever the case.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a b c d e f g h i j k l m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n o p q r s t u v w x y z
};

// Alt+1..Alt+9, Alt+0, Alt+'-', Alt+'=' have codes of their own, 78h..83h.
constexpr std::uint8_t kAltOne = 120;
constexpr std::uint8_t kAltZero = 129;
constexpr std::uint8_t kAltMinus = 130;
constexpr std::uint8_t kAltEquals = 131;

}  // namespace

KeyPress bios_key(NamedKey key, Modifiers modifiers) {
  const BiosCodes& row = kBiosKeys[static_cast<std::size_t>(key)];
  std::uint8_t code = modifiers.alt ? row.alt : modifiers.ctrl ? row.ctrl : modifiers.shift ? row.shift : row.plain;
  return KeyPress{0, code};
}

std::optional<KeyPress> bios_alt_key(char ascii) {
  if (ascii >= 'a' && ascii <= 'z') return KeyPress{0, kLetterScanCodes[static_cast<std::size_t>(ascii - 'a')]};
  if (ascii >= 'A' && ascii <= 'Z') return KeyPress{0, kLetterScanCodes[static_cast<std::size_t>(ascii - 'A')]};
  if (ascii >= '1' && ascii <= '9') return KeyPress{0, static_cast<std::uint8_t>(kAltOne + (ascii - '1'))};
  if (ascii == '0') return KeyPress{0, kAltZero};
  if (ascii == '-') return KeyPress{0, kAltMinus};
  if (ascii == '=') return KeyPress{0, kAltEquals};
  return std::nullopt;
}

}  // namespace quelmoth

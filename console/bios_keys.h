#pragma once
// Keys with no character, as the PC BIOS keyboard service (INT 16h, the
// enhanced keyboard functions) reports them: code 0 and an extended code.
// Each platform names its keys in its own way and maps them to these.

#include <cstdint>
#include <optional>

#include "console/key_codes.h"

namespace quelmoth {

// The keys with no character that a platform tells apart (a terminal by its
// escape sequences, a browser by its key names). The order is the order of
// the rows of the BIOS table.
enum class NamedKey : std::uint8_t {
  Up, Down, Left, Right,
  Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  ShiftTab,  // the back-tab a terminal sends for Shift+Tab
};

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// Code 0 and the extended code of `key` held with `modifiers`. The BIOS
// looks at Alt first, then Ctrl, then Shift, so Ctrl+Alt+F1 is Alt+F1.
KeyPress bios_key(NamedKey key, Modifiers modifiers);

// Alt with a letter (either case), a digit, '-' or '=': code 0 and the
// key's scan code or Alt code. Nothing for other characters.
std::optional<KeyPress> bios_alt_key(char ascii);

}  // namespace quelmoth

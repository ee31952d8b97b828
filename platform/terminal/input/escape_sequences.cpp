#include "platform/terminal/input/escape_sequences.h"

#include "console/bios_keys.h"

namespace quelmoth {
namespace {

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kCtrlShift{.shift = true, .ctrl = true};

Modifiers operator|(Modifiers a, Modifiers b) {
  return Modifiers{a.shift || b.shift, a.alt || b.alt, a.ctrl || b.ctrl};
}

struct TildeKey {
  int number;
  NamedKey key;
};

// CSI number ~, the VT220's editing and function keys.
constexpr TildeKey kTildeKeys[] = {
    {1, NamedKey::Home},      // tmux, the Linux console, screen
    {2, NamedKey::Insert},    // all
    {3, NamedKey::Delete},    // all
    {4, NamedKey::End},       // tmux, the Linux console, screen
    {5, NamedKey::PageUp},    // all
    {6, NamedKey::PageDown},  // all
    {7, NamedKey::Home},      // rxvt
    {8, NamedKey::End},       // rxvt
    {11, NamedKey::F1},       // rxvt, PuTTY
    {12, NamedKey::F2},       // rxvt, PuTTY
    {13, NamedKey::F3},       // rxvt; kitty's F3 with modifiers (CSI 1 ; m R is taken)
    {14, NamedKey::F4},       // rxvt, PuTTY
    {15, NamedKey::F5},       // all but the Linux console
    {17, NamedKey::F6},       // all
    {18, NamedKey::F7},       // all
    {19, NamedKey::F8},       // all
    {20, NamedKey::F9},       // all
    {21, NamedKey::F10},      // all
    {23, NamedKey::F11},      // all
    {24, NamedKey::F12},      // all
};

struct ShiftedFunctionKey {
  int number;
  NamedKey linux_console;
  NamedKey rxvt;
};

// CSI 25 ~ .. CSI 34 ~ are F13..F20: the Linux console's Shift+F1..F8, and
// rxvt's Shift+F3..F10 (rxvt's Shift+F1 and Shift+F2 are F11 and F12).
constexpr ShiftedFunctionKey kShiftedFunctionKeys[] = {
    {25, NamedKey::F1, NamedKey::F3},   // F13
    {26, NamedKey::F2, NamedKey::F4},   // F14
    {28, NamedKey::F3, NamedKey::F5},   // F15
    {29, NamedKey::F4, NamedKey::F6},   // F16
    {31, NamedKey::F5, NamedKey::F7},   // F17
    {32, NamedKey::F6, NamedKey::F8},   // F18
    {33, NamedKey::F7, NamedKey::F9},   // F19
    {34, NamedKey::F8, NamedKey::F10},  // F20
};

struct FinalKey {
  char final;
  NamedKey key;
  Modifiers implied;
};

// CSI letter; xterm, VTE and kitty add modifiers as CSI 1 ; m letter.
constexpr FinalKey kCsiFinalKeys[] = {
    {'A', NamedKey::Up, kNone},      // all
    {'B', NamedKey::Down, kNone},    // all
    {'C', NamedKey::Right, kNone},   // all
    {'D', NamedKey::Left, kNone},    // all
    {'H', NamedKey::Home, kNone},    // xterm, VTE, kitty
    {'F', NamedKey::End, kNone},     // xterm, VTE, kitty
    {'P', NamedKey::F1, kNone},      // xterm, VTE, kitty, with modifiers
    {'Q', NamedKey::F2, kNone},      // xterm, VTE, kitty, with modifiers
    {'R', NamedKey::F3, kNone},      // xterm, VTE, with modifiers
    {'S', NamedKey::F4, kNone},      // xterm, VTE, kitty, with modifiers
    {'Z', NamedKey::ShiftTab, kNone},  // xterm, VTE, kitty, tmux
    {'a', NamedKey::Up, kShift},     // rxvt
    {'b', NamedKey::Down, kShift},   // rxvt
    {'c', NamedKey::Right, kShift},  // rxvt
    {'d', NamedKey::Left, kShift},   // rxvt
};

// SS3 letter: cursor keys in application mode, F1..F4.
constexpr FinalKey kSs3FinalKeys[] = {
    {'A', NamedKey::Up, kNone},     // application cursor mode
    {'B', NamedKey::Down, kNone},   // application cursor mode
    {'C', NamedKey::Right, kNone},  // application cursor mode
    {'D', NamedKey::Left, kNone},   // application cursor mode
    {'H', NamedKey::Home, kNone},   // application cursor mode
    {'F', NamedKey::End, kNone},    // application cursor mode
    {'P', NamedKey::F1, kNone},     // xterm, VTE, kitty, tmux
    {'Q', NamedKey::F2, kNone},     // xterm, VTE, kitty, tmux
    {'R', NamedKey::F3, kNone},     // xterm, VTE, kitty, tmux
    {'S', NamedKey::F4, kNone},     // xterm, VTE, kitty, tmux
    {'a', NamedKey::Up, kCtrl},     // rxvt
    {'b', NamedKey::Down, kCtrl},   // rxvt
    {'c', NamedKey::Right, kCtrl},  // rxvt
    {'d', NamedKey::Left, kCtrl},   // rxvt
};

struct KeypadKey {
  char final;
  std::uint8_t code;
};

// The numeric keypad in application mode, which a program run before the
// game may have left switched on.
constexpr KeypadKey kKeypadKeys[] = {
    {'M', 13},  {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'},
    {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'},
    {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
};

constexpr NamedKey kLinuxFunctionKeys[] = {NamedKey::F1, NamedKey::F2, NamedKey::F3, NamedKey::F4,
                                           NamedKey::F5};

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4, Meta 8. Meta
// is taken as Alt, as the PC has no such key.
std::optional<Modifiers> xterm_modifiers(int parameter) {
  if (parameter <= 1) return kNone;
  if (parameter > 16) return std::nullopt;
  int bits = parameter - 1;
  return Modifiers{(bits & 1) != 0, (bits & (2 | 8)) != 0, (bits & 4) != 0};
}

// The modifiers of a cursor or function key written as CSI letter or
// CSI 1 ; m letter; with `bare_modifier`, also as SS3 m letter.
std::optional<Modifiers> letter_key_modifiers(const SequenceParameters& p, bool bare_modifier) {
  if (p.count == 0) return kNone;
  if (p.count == 1 && bare_modifier) return xterm_modifiers(p.values[0]);
  if (p.count == 2 && p.values[0] <= 1) return xterm_modifiers(p.values[1]);
  return std::nullopt;
}

// rxvt's final byte carries the modifiers of its CSI number forms.
std::optional<Modifiers> rxvt_final_modifiers(char final) {
  switch (final) {
    case '~': return kNone;
    case '$': return kShift;
    case '^': return kCtrl;
    case '@': return kCtrlShift;
    default: return std::nullopt;
  }
}

std::optional<KeyPress> tilde_key(const SequenceParameters& p, Modifiers from_final, TerminalFamily family) {
  if (p.count < 1 || p.count > 2) return std::nullopt;
  std::optional<Modifiers> modifiers = p.count == 2 ? xterm_modifiers(p.values[1]) : kNone;
  if (!modifiers) return std::nullopt;
  Modifiers all = *modifiers | from_final;
  int number = p.values[0];
  for (const TildeKey& row : kTildeKeys)
    if (row.number == number) return bios_key(row.key, all);
  for (const ShiftedFunctionKey& row : kShiftedFunctionKeys)
    if (row.number == number)
      return bios_key(family == TerminalFamily::Rxvt ? row.rxvt : row.linux_console, all | kShift);
  return std::nullopt;  // also the bracketed-paste markers 200 ~ and 201 ~
}

}  // namespace

TerminalFamily terminal_family(std::string_view term) {
  return term.starts_with("rxvt") ? TerminalFamily::Rxvt : TerminalFamily::Standard;
}

SequenceParameters parse_parameters(std::string_view bytes) {
  SequenceParameters p;
  std::size_t i = 0;
  if (!bytes.empty() && bytes[0] >= '<' && bytes[0] <= '?') p.private_marker = bytes[i++];
  if (i == bytes.size()) return p;
  p.count = 1;
  for (; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c >= '0' && c <= '9') {
      int& v = p.values[p.count - 1];
      v = v * 10 + (c - '0');
      if (v > SequenceParameters::kMaxValue) v = SequenceParameters::kMaxValue;
    } else if (c == ';') {
      if (p.count == SequenceParameters::kMaxCount) {
        p.well_formed = false;
        return p;
      }
      ++p.count;
    } else {
      p.well_formed = false;  // ':' sub-parameters, a late marker, intermediates
      return p;
    }
  }
  return p;
}

std::optional<KeyPress> csi_key(const SequenceParameters& p, char final, bool alt, TerminalFamily family) {
  if (!p.well_formed || p.private_marker != 0) return std::nullopt;
  const Modifiers from_alt{.alt = alt};
  if (auto from_final = rxvt_final_modifiers(final)) return tilde_key(p, *from_final | from_alt, family);
  for (const FinalKey& row : kCsiFinalKeys) {
    if (row.final != final) continue;
    auto modifiers = letter_key_modifiers(p, false);
    if (!modifiers) return std::nullopt;
    return bios_key(row.key, *modifiers | row.implied | from_alt);
  }
  return std::nullopt;
}

std::optional<KeyPress> ss3_key(const SequenceParameters& p, char final, bool alt) {
  if (!p.well_formed || p.private_marker != 0) return std::nullopt;
  auto modifiers = letter_key_modifiers(p, true);
  if (!modifiers) return std::nullopt;
  for (const FinalKey& row : kSs3FinalKeys)
    if (row.final == final) return bios_key(row.key, *modifiers | row.implied | Modifiers{.alt = alt});
  // Keypad characters with a modifier are no key the PC would give.
  if (alt || *modifiers != kNone) return std::nullopt;
  for (const KeypadKey& row : kKeypadKeys)
    if (row.final == final) return KeyPress{row.code, 0};
  return std::nullopt;
}

std::optional<KeyPress> linux_function_key(char final, bool alt) {
  if (final < 'A' || final > 'E') return std::nullopt;
  return bios_key(kLinuxFunctionKeys[final - 'A'], Modifiers{.alt = alt});
}

std::optional<Position> cursor_report(const SequenceParameters& p, char final) {
  if (final != 'R' || !p.well_formed) return std::nullopt;
  bool plain = p.private_marker == 0 && p.count == 2;
  bool dec = p.private_marker == '?' && (p.count == 2 || p.count == 3);
  if (!plain && !dec) return std::nullopt;
  int row = p.values[0];
  int column = p.values[1];
  if (row < 1 || column < 1) return std::nullopt;
  return Position{column, row};
}

}  // namespace quelmoth

#include "platform/web/browser_keys.h"

#include <array>

#include "console/cp866.h"
#include "console/key_codes.h"

namespace quelmoth {
namespace {

struct NamedKeyRow {
  std::string_view key;  // KeyboardEvent.key
  NamedKey named;
};

// The keys with no character, by the names browsers give them; the codes
// come from the one BIOS table the terminal's decoder uses too.
constexpr std::array<NamedKeyRow, 22> kNamedKeys = {{
    {"ArrowUp", NamedKey::Up},     {"ArrowDown", NamedKey::Down},
    {"ArrowLeft", NamedKey::Left}, {"ArrowRight", NamedKey::Right},
    {"Home", NamedKey::Home},      {"End", NamedKey::End},
    {"PageUp", NamedKey::PageUp},  {"PageDown", NamedKey::PageDown},
    {"Insert", NamedKey::Insert},  {"Delete", NamedKey::Delete},
    {"F1", NamedKey::F1},          {"F2", NamedKey::F2},
    {"F3", NamedKey::F3},          {"F4", NamedKey::F4},
    {"F5", NamedKey::F5},          {"F6", NamedKey::F6},
    {"F7", NamedKey::F7},          {"F8", NamedKey::F8},
    {"F9", NamedKey::F9},          {"F10", NamedKey::F10},
    {"F11", NamedKey::F11},        {"F12", NamedKey::F12},
}};

struct ControlKeyRow {
  std::string_view key;
  std::uint8_t code;
};

// No Tab: the page leaves it to the browser, where it moves the focus.
constexpr std::array<ControlKeyRow, 3> kControlKeys = {{
    {"Enter", kKeyEnter},
    {"Escape", kKeyEsc},
    {"Backspace", kKeyBackspace},
}};

// The one character of `utf8`, or nothing when it holds more or fewer (a
// key's name such as "Shift" or "Dead").
std::optional<char32_t> single_character(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || utf8.size() != length) return std::nullopt;
  if (length == 1) return lead;
  char32_t ch = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (byte & 0x3F);
  }
  return ch;
}

// The Latin letter or the digit printed on a physical key ("KeyA" is 'a',
// "Digit1" is '1'), as the PC's scan codes see it whatever the layout.
std::optional<char> physical_key_ascii(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<char>(code[3] - 'A' + 'a');
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') return code[5];
  if (code == "Minus") return '-';
  if (code == "Equal") return '=';
  return std::nullopt;
}

}  // namespace

std::optional<KeyPress> browser_key(std::string_view key, std::string_view code, Modifiers modifiers) {
  for (const NamedKeyRow& row : kNamedKeys)
    if (row.key == key) return bios_key(row.named, modifiers);
  for (const ControlKeyRow& row : kControlKeys)
    if (row.key == key) return KeyPress{row.code, 0};
  const std::optional<char32_t> ch = single_character(key);
  if (!ch) return std::nullopt;
  // With Alt or Ctrl the key counts, not the layout's character: Ctrl-Ф is
  // Ctrl-A on a Russian keyboard, as on the PC.
  if (modifiers.alt) {
    const std::optional<char> ascii = physical_key_ascii(code);
    return ascii ? bios_alt_key(*ascii) : std::nullopt;
  }
  if (modifiers.ctrl) {
    const std::optional<char> ascii = physical_key_ascii(code);
    if (!ascii || *ascii < 'a' || *ascii > 'z') return std::nullopt;
    return KeyPress{ctrl_letter_code(*ascii), 0};
  }
  const std::optional<std::uint8_t> cp = unicode_to_cp866(*ch);
  if (!cp || *cp < 32) return std::nullopt;
  return KeyPress{*cp, 0};
}

}  // namespace quelmoth

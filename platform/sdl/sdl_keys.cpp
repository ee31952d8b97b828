#include "platform/sdl/sdl_keys.h"

#include <array>

#include "console/bios_keys.h"
#include "console/cp866.h"

namespace quelmoth {
namespace {

struct NamedKeyRow {
  SDL_Scancode scancode;
  NamedKey named;
};

// The grey keys, and the keypad's with Num Lock off: the PC gives both the
// same extended codes. With Num Lock on the keypad types digits, which
// come as text.
constexpr std::array<NamedKeyRow, 32> kNamedKeys = {{
    {SDL_SCANCODE_UP, NamedKey::Up},           {SDL_SCANCODE_DOWN, NamedKey::Down},
    {SDL_SCANCODE_LEFT, NamedKey::Left},       {SDL_SCANCODE_RIGHT, NamedKey::Right},
    {SDL_SCANCODE_HOME, NamedKey::Home},       {SDL_SCANCODE_END, NamedKey::End},
    {SDL_SCANCODE_PAGEUP, NamedKey::PageUp},   {SDL_SCANCODE_PAGEDOWN, NamedKey::PageDown},
    {SDL_SCANCODE_INSERT, NamedKey::Insert},   {SDL_SCANCODE_DELETE, NamedKey::Delete},
    {SDL_SCANCODE_F1, NamedKey::F1},           {SDL_SCANCODE_F2, NamedKey::F2},
    {SDL_SCANCODE_F3, NamedKey::F3},           {SDL_SCANCODE_F4, NamedKey::F4},
    {SDL_SCANCODE_F5, NamedKey::F5},           {SDL_SCANCODE_F6, NamedKey::F6},
    {SDL_SCANCODE_F7, NamedKey::F7},           {SDL_SCANCODE_F8, NamedKey::F8},
    {SDL_SCANCODE_F9, NamedKey::F9},           {SDL_SCANCODE_F10, NamedKey::F10},
    {SDL_SCANCODE_F11, NamedKey::F11},         {SDL_SCANCODE_F12, NamedKey::F12},
    {SDL_SCANCODE_KP_8, NamedKey::Up},         {SDL_SCANCODE_KP_2, NamedKey::Down},
    {SDL_SCANCODE_KP_4, NamedKey::Left},       {SDL_SCANCODE_KP_6, NamedKey::Right},
    {SDL_SCANCODE_KP_7, NamedKey::Home},       {SDL_SCANCODE_KP_1, NamedKey::End},
    {SDL_SCANCODE_KP_9, NamedKey::PageUp},     {SDL_SCANCODE_KP_3, NamedKey::PageDown},
    {SDL_SCANCODE_KP_0, NamedKey::Insert},     {SDL_SCANCODE_KP_PERIOD, NamedKey::Delete},
}};
constexpr std::size_t kFirstKeypadRow = 22;

struct ControlKeyRow {
  SDL_Scancode scancode;
  std::uint8_t code;
};

// These give no text input; the key decides.
constexpr std::array<ControlKeyRow, 5> kControlKeys = {{
    {SDL_SCANCODE_RETURN, kKeyEnter},
    {SDL_SCANCODE_KP_ENTER, kKeyEnter},
    {SDL_SCANCODE_ESCAPE, kKeyEsc},
    {SDL_SCANCODE_BACKSPACE, kKeyBackspace},
    {SDL_SCANCODE_TAB, kKeyTab},  // with Shift or Ctrl the BIOS back-tab row instead
}};

// The Latin letter, digit, '-' or '=' printed on a physical key of the
// PC's QWERTY keyboard; 0 for other keys.
char physical_key_ascii(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return '0';
  if (scancode == SDL_SCANCODE_MINUS) return '-';
  if (scancode == SDL_SCANCODE_EQUALS) return '=';
  return 0;
}

// The next character of `utf8` from `at`, which moves past it; U+FFFD for
// a byte that starts none.
char32_t next_character(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  int more = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
  if (more < 0) return U'\uFFFD';
  char32_t ch = more == 0 ? lead : lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (at >= utf8.size() || (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) return U'\uFFFD';
    ch = (ch << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
  }
  return ch;
}

}  // namespace

SdlKeyDown sdl_key_down(SDL_Scancode scancode, std::uint16_t mod) {
  const Modifiers modifiers{.shift = (mod & KMOD_SHIFT) != 0, .alt = (mod & KMOD_ALT) != 0, .ctrl = (mod & KMOD_CTRL) != 0};
  // The right Alt is AltGr on many layouts: what it types with a key is
  // the layout's character (AltGr+Q is @ on a German keyboard).
  const bool left_alt = (mod & KMOD_LALT) != 0;
  SdlKeyDown answer;
  answer.text_is_typed = !left_alt && !modifiers.ctrl;
  for (std::size_t i = 0; i < kNamedKeys.size(); ++i) {
    if (kNamedKeys[i].scancode != scancode) continue;
    if (i >= kFirstKeypadRow && (mod & KMOD_NUM) != 0) return answer;  // a digit, as text
    answer.key = bios_key(kNamedKeys[i].named, modifiers);
    return answer;
  }
  for (const ControlKeyRow& row : kControlKeys) {
    if (row.scancode != scancode) continue;
    if (row.code == kKeyEnter && modifiers.alt) {
      answer.toggles_full_screen = true;
    } else if (row.code == kKeyTab && (modifiers.shift || modifiers.ctrl)) {
      answer.key = bios_key(NamedKey::ShiftTab, modifiers);
    } else if (!modifiers.alt) {
      // Alt with a control key has no code, as from a terminal: never an
      // Esc that would end the game on the main screen.
      answer.key = KeyPress{row.code, 0};
    }
    return answer;
  }
  const char ascii = physical_key_ascii(scancode);
  if (left_alt) {
    if (ascii != 0) answer.key = bios_alt_key(ascii);
  } else if (modifiers.ctrl) {
    // Ctrl-Ф is Ctrl-A on a Russian keyboard, as on the PC.
    if (ascii >= 'a' && ascii <= 'z') answer.key = KeyPress{ctrl_letter_code(ascii), 0};
  }
  return answer;
}

std::vector<KeyPress> sdl_text_keys(std::string_view utf8) {
  std::vector<KeyPress> keys;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<std::uint8_t> code = unicode_to_cp866(next_character(utf8, at));
    // Text input brings printable characters; a control code there is
    // none the player typed.
    if (code && *code >= 32) keys.push_back(KeyPress{*code, 0});
  }
  return keys;
}

}  // namespace quelmoth

// SDL's key events against the terminal's bytes for the same keys: the
// same key gives the same codes whether the game runs in a terminal or in
// its own window.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/cp866.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/terminal/input/key_decoder.h"

namespace quelmoth {

void PrintTo(const KeyPress& key, std::ostream* os) {
  *os << "{" << int{key.code} << ", " << int{key.extended} << "}";
}

namespace {

// What the terminal's decoder makes of the bytes of one key press.
std::vector<KeyPress> terminal_keys(std::string_view bytes) {
  KeyDecoder decoder(TerminalFamily::Standard);
  decoder.feed(bytes, 0);
  decoder.elapsed(KeyDecoder::kEscTimeoutMs);
  std::vector<KeyPress> keys;
  while (auto key = decoder.take_key()) keys.push_back(*key);
  return keys;
}

// One key as SDL reports it: the key event, then the text input that
// follows it for a key that types something.
struct SdlKey {
  SdlKey(SDL_Scancode s, int m = KMOD_NONE, std::string t = "")
      : scancode(s), mod(static_cast<std::uint16_t>(m)), text(std::move(t)) {}
  SDL_Scancode scancode;
  std::uint16_t mod;
  std::string text;  // UTF-8; empty where SDL sends none
};

// What the window's keyboard makes of it, as the session takes both events.
std::vector<KeyPress> window_keys(const SdlKey& key) {
  const SdlKeyDown down = sdl_key_down(key.scancode, key.mod);
  std::vector<KeyPress> keys;
  if (down.key) keys.push_back(*down.key);
  if (down.text_is_typed && !key.text.empty())
    for (const KeyPress& typed : sdl_text_keys(key.text)) keys.push_back(typed);
  return keys;
}

struct SameKey {
  std::string name;
  SdlKey sdl;
  std::string xterm_bytes;  // what xterm sends for the same key (on a US layout)
};

const SameKey kSameKeys[] = {
    {"b", {SDL_SCANCODE_B, KMOD_NONE, "b"}, "b"},
    {"Shift+b", {SDL_SCANCODE_B, KMOD_LSHIFT, "B"}, "B"},
    {"Caps Lock and b", {SDL_SCANCODE_B, KMOD_CAPS, "B"}, "B"},
    {"7", {SDL_SCANCODE_7, KMOD_NONE, "7"}, "7"},
    {"keypad 7, Num Lock on", {SDL_SCANCODE_KP_7, KMOD_NUM, "7"}, "7"},
    {"Space", {SDL_SCANCODE_SPACE, KMOD_NONE, " "}, " "},
    {"ж on a Russian layout", {SDL_SCANCODE_SEMICOLON, KMOD_NONE, "ж"}, "ж"},
    {"Shift+Ё", {SDL_SCANCODE_GRAVE, KMOD_RSHIFT, "Ё"}, "Ё"},
    {"a character xdotool types on a key of its own", {SDL_SCANCODE_UNKNOWN, KMOD_NONE, "д"}, "д"},
    {"Enter", {SDL_SCANCODE_RETURN}, "\r"},
    {"keypad Enter", {SDL_SCANCODE_KP_ENTER, KMOD_NUM}, "\r"},
    {"Esc", {SDL_SCANCODE_ESCAPE}, "\x1b"},
    {"Backspace", {SDL_SCANCODE_BACKSPACE}, "\x7f"},
    {"Tab", {SDL_SCANCODE_TAB}, "\t"},
    {"Shift+Tab", {SDL_SCANCODE_TAB, KMOD_LSHIFT}, "\x1b[Z"},
    {"Up", {SDL_SCANCODE_UP}, "\x1b[A"},
    {"Down", {SDL_SCANCODE_DOWN}, "\x1b[B"},
    {"Right", {SDL_SCANCODE_RIGHT}, "\x1b[C"},
    {"Left", {SDL_SCANCODE_LEFT}, "\x1b[D"},
    {"keypad 8, Num Lock off", {SDL_SCANCODE_KP_8}, "\x1b[A"},
    {"keypad . , Num Lock off", {SDL_SCANCODE_KP_PERIOD}, "\x1b[3~"},
    {"Ctrl+Left", {SDL_SCANCODE_LEFT, KMOD_LCTRL}, "\x1b[1;5D"},  // 0, 115: the main screen sells
    {"Alt+Up", {SDL_SCANCODE_UP, KMOD_LALT}, "\x1b[1;3A"},
    {"Home", {SDL_SCANCODE_HOME}, "\x1b[H"},
    {"Ctrl+End", {SDL_SCANCODE_END, KMOD_RCTRL}, "\x1b[1;5F"},
    {"Page Up", {SDL_SCANCODE_PAGEUP}, "\x1b[5~"},
    {"Shift+Page Down", {SDL_SCANCODE_PAGEDOWN, KMOD_LSHIFT}, "\x1b[6;2~"},
    {"Insert", {SDL_SCANCODE_INSERT}, "\x1b[2~"},
    {"Delete", {SDL_SCANCODE_DELETE}, "\x1b[3~"},
    {"F1", {SDL_SCANCODE_F1}, "\x1bOP"},
    {"F5", {SDL_SCANCODE_F5}, "\x1b[15~"},
    {"Shift+F10", {SDL_SCANCODE_F10, KMOD_LSHIFT}, "\x1b[21;2~"},
    {"Ctrl+F12", {SDL_SCANCODE_F12, KMOD_LCTRL}, "\x1b[24;5~"},
    {"Ctrl+C", {SDL_SCANCODE_C, KMOD_LCTRL}, "\x03"},
    {"Ctrl+С on a Russian layout", {SDL_SCANCODE_C, KMOD_RCTRL, "с"}, "\x03"},
    {"Ctrl+Shift+C", {SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT}, "\x03"},
    {"Alt+x", {SDL_SCANCODE_X, KMOD_LALT, "x"}, "\x1bx"},
    {"Alt+ч on a Russian layout: the key, not the letter", {SDL_SCANCODE_X, KMOD_LALT, "ч"}, "\x1bx"},
    {"Alt+1", {SDL_SCANCODE_1, KMOD_LALT, "1"}, "\x1b" "1"},
    {"Alt+=", {SDL_SCANCODE_EQUALS, KMOD_LALT, "="}, "\x1b="},
    {"AltGr+q on a German layout types @", {SDL_SCANCODE_Q, KMOD_RALT, "@"}, "@"},
    {"AltGr with a Cyrillic layout's key types its letter", {SDL_SCANCODE_Q, KMOD_RALT, "й"}, "й"},
};

TEST(SdlKeys, GiveTheTerminalsCodesForTheSameKey) {
  for (const SameKey& row : kSameKeys) {
    SCOPED_TRACE(row.name);
    const std::vector<KeyPress> terminal = terminal_keys(row.xterm_bytes);
    ASSERT_EQ(terminal.size(), 1u);
    EXPECT_EQ(window_keys(row.sdl), terminal);
  }
}

struct NoKey {
  std::string name;
  SdlKey sdl;
  std::string xterm_bytes;  // what the terminal gives nothing for either; empty where it has no such key
};

const NoKey kNoKeys[] = {
    {"Shift alone", {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT}, ""},
    {"Ctrl alone", {SDL_SCANCODE_LCTRL, KMOD_LCTRL}, ""},
    {"Alt alone", {SDL_SCANCODE_LALT, KMOD_LALT}, ""},
    {"€, not in code page 866", {SDL_SCANCODE_E, KMOD_RALT, "€"}, "€"},
    {"an emoji", {SDL_SCANCODE_UNKNOWN, KMOD_NONE, "\U0001F600"}, ""},
    {"Alt+; which has no Alt code", {SDL_SCANCODE_SEMICOLON, KMOD_LALT, ";"}, "\x1b;"},
    {"Alt+Backspace", {SDL_SCANCODE_BACKSPACE, KMOD_LALT}, "\x1b\x7f"},
    {"Alt+Esc", {SDL_SCANCODE_ESCAPE, KMOD_LALT}, ""},
    {"Ctrl+1", {SDL_SCANCODE_1, KMOD_LCTRL, "1"}, ""},
};

TEST(SdlKeys, DropKeysWithNoCode) {
  for (const NoKey& row : kNoKeys) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(window_keys(row.sdl), std::vector<KeyPress>{});
    if (!row.xterm_bytes.empty()) {
      EXPECT_TRUE(terminal_keys(row.xterm_bytes).empty());
    }
  }
}

TEST(SdlKeys, AltEnterSwitchesTheFullScreenAndGivesNoKey) {
  for (std::uint16_t alt : {KMOD_LALT, KMOD_RALT}) {
    for (SDL_Scancode enter : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
      const SdlKeyDown down = sdl_key_down(enter, alt);
      EXPECT_TRUE(down.toggles_full_screen);
      EXPECT_EQ(down.key, std::nullopt);
    }
  }
  EXPECT_FALSE(sdl_key_down(SDL_SCANCODE_RETURN, KMOD_NONE).toggles_full_screen);
  EXPECT_TRUE(terminal_keys("\x1b\r").empty()) << "a terminal gives none for it either";
}

// The physical key counts with Alt and Ctrl, whatever the layout prints
// on it: on a French keyboard the key right of Tab types A, and SDL's
// scan code there is Q's.
TEST(SdlKeys, AltAndCtrlGoByThePhysicalKey) {
  EXPECT_EQ(window_keys({SDL_SCANCODE_Q, KMOD_LALT, "a"}), (std::vector<KeyPress>{{0, 16}}));  // Alt+Q's code
  EXPECT_EQ(window_keys({SDL_SCANCODE_Q, KMOD_LCTRL, "a"}), (std::vector<KeyPress>{{17, 0}}));  // Ctrl-Q
  EXPECT_EQ(window_keys({SDL_SCANCODE_Q, KMOD_NONE, "a"}), (std::vector<KeyPress>{{'a', 0}}))
      << "without them the layout's letter";
}

TEST(SdlKeys, EveryTypableCharacterIsItsCodePage866Code) {
  std::string all;
  std::vector<KeyPress> expected;
  for (int code = 32; code < 256; ++code) {
    if (code == 0x7F) continue;  // the house glyph; the Delete key is named
    append_utf8(all, cp866_to_unicode(static_cast<std::uint8_t>(code)));
    expected.push_back({static_cast<std::uint8_t>(code), 0});
  }
  // One text input event may bring several characters (an input method's).
  EXPECT_EQ(sdl_text_keys(all), expected);
}

TEST(SdlKeys, BrokenTextIsDroppedWithoutTakingItsNeighbours) {
  EXPECT_EQ(sdl_text_keys("a\xD0"), (std::vector<KeyPress>{{'a', 0}})) << "a character cut short";
  EXPECT_EQ(sdl_text_keys("\xFF" "b"), (std::vector<KeyPress>{{'b', 0}})) << "a byte that starts none";
  EXPECT_EQ(sdl_text_keys("\x01\t"), std::vector<KeyPress>{}) << "control codes come as keys, not text";
}

}  // namespace
}  // namespace quelmoth

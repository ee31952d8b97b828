// The browser page's keys against the terminal's: the same key gives the
// same codes whichever front end the player uses.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/cp866.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/web/browser_keys.h"

namespace quelmoth {

void PrintTo(const KeyPress& key, std::ostream* os) {
  *os << "{" << int{key.code} << ", " << int{key.extended} << "}";
}

namespace {

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kAlt{.alt = true};
constexpr Modifiers kCtrlShift{.shift = true, .ctrl = true};

// What the terminal's decoder makes of the bytes of one key press.
std::vector<KeyPress> terminal_keys(std::string_view bytes) {
  KeyDecoder decoder(TerminalFamily::Standard);
  decoder.feed(bytes, 0);
  decoder.elapsed(KeyDecoder::kEscTimeoutMs);
  std::vector<KeyPress> keys;
  while (auto key = decoder.take_key()) keys.push_back(*key);
  return keys;
}

struct SameKey {
  std::string key;   // KeyboardEvent.key
  std::string code;  // KeyboardEvent.code
  Modifiers modifiers;
  std::string xterm_bytes;  // what xterm sends for the same key
};

const SameKey kSameKeys[] = {
    {"b", "KeyB", kNone, "b"},
    {"B", "KeyB", kShift, "B"},
    {"7", "Digit7", kNone, "7"},
    {" ", "Space", kNone, " "},
    {"$", "Digit4", kShift, "$"},
    {"ж", "Semicolon", kNone, "ж"},          // a Russian layout
    {"Ё", "Backquote", kShift, "Ё"},
    {"Enter", "Enter", kNone, "\r"},
    {"Enter", "NumpadEnter", kNone, "\r"},
    {"Escape", "Escape", kNone, "\x1b"},
    {"Backspace", "Backspace", kNone, "\x7f"},
    {"ArrowUp", "ArrowUp", kNone, "\x1b[A"},
    {"ArrowDown", "ArrowDown", kNone, "\x1b[B"},
    {"ArrowRight", "ArrowRight", kNone, "\x1b[C"},
    {"ArrowLeft", "ArrowLeft", kNone, "\x1b[D"},
    {"ArrowLeft", "ArrowLeft", kCtrl, "\x1b[1;5D"},  // 0, then 115, the code of s: the main screen sells
    {"ArrowUp", "ArrowUp", kAlt, "\x1b[1;3A"},
    {"Home", "Home", kNone, "\x1b[H"},
    {"End", "End", kCtrl, "\x1b[1;5F"},
    {"PageUp", "PageUp", kNone, "\x1b[5~"},
    {"PageDown", "PageDown", kShift, "\x1b[6;2~"},
    {"Insert", "Insert", kNone, "\x1b[2~"},
    {"Delete", "Delete", kNone, "\x1b[3~"},
    {"F1", "F1", kNone, "\x1bOP"},
    {"F5", "F5", kNone, "\x1b[15~"},
    {"F10", "F10", kShift, "\x1b[21;2~"},
    {"F12", "F12", kCtrl, "\x1b[24;5~"},
    {"c", "KeyC", kCtrl, "\x03"},
    {"с", "KeyC", kCtrl, "\x03"},  // Ctrl with the Cyrillic letter on the C key
    {"C", "KeyC", kCtrlShift, "\x03"},
    {"x", "KeyX", kAlt, "\x1bx"},
    {"ч", "KeyX", kAlt, "\x1bx"},  // Alt takes the key, not the layout's letter
    {"1", "Digit1", kAlt, "\x1b" "1"},
    {"=", "Equal", kAlt, "\x1b="},
};

TEST(BrowserKeys, GiveTheTerminalsCodesForTheSameKey) {
  for (const SameKey& row : kSameKeys) {
    SCOPED_TRACE(row.key + " " + row.code);
    const std::vector<KeyPress> terminal = terminal_keys(row.xterm_bytes);
    ASSERT_EQ(terminal.size(), 1u);
    EXPECT_EQ(browser_key(row.key, row.code, row.modifiers), terminal[0]);
  }
}

struct NoKey {
  std::string key;
  std::string code;
  Modifiers modifiers;
};

// Keys with no code: modifiers alone, a dead key, characters code page 866
// does not have, names of keys the PC had not.
const NoKey kNoKeys[] = {
    {"Shift", "ShiftLeft", kShift},
    {"Control", "ControlLeft", kCtrl},
    {"Dead", "BracketLeft", kNone},
    {"Unidentified", "", kNone},
    {"€", "KeyE", kNone},
    {"漢", "", kNone},
    {"AudioVolumeUp", "AudioVolumeUp", kNone},
    {"ф", "Comma", kAlt},   // Alt with a key that has no Alt code
    {"[", "BracketLeft", kCtrl},
    {"", "", kNone},
    {"ab", "KeyA", kNone},  // never one key: not a single character
};

TEST(BrowserKeys, DropKeysWithNoCode) {
  for (const NoKey& row : kNoKeys) {
    SCOPED_TRACE(row.key + " " + row.code);
    EXPECT_EQ(browser_key(row.key, row.code, row.modifiers), std::nullopt);
  }
}

// Every code page 866 letter a Russian or a Latin layout types reaches the
// game as its own code.
TEST(BrowserKeys, EveryTypableCharacterIsItsCodePage866Code) {
  for (int code = 32; code < 256; ++code) {
    if (code == 0x7F) continue;  // the house glyph; the Delete key is named
    const std::string glyph = cp866_glyph_utf8(static_cast<std::uint8_t>(code));
    SCOPED_TRACE(glyph);
    EXPECT_EQ(browser_key(glyph, "", kNone), (KeyPress{static_cast<std::uint8_t>(code), 0}));
  }
}

}  // namespace
}  // namespace quelmoth

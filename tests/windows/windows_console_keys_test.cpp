// The Windows console's key events against the terminal's bytes for the
// same keys: the same key gives the same codes whichever console the
// player uses.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/cp866.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/windows/windows_console_keys.h"

namespace quelmoth {

// GoogleTest finds this by argument-dependent lookup, so it stands beside KeyPress and outside the
// unnamed namespace below, where that lookup would miss it. The int{} conversions make the stream
// print numbers: a byte-sized code would come out as a raw character, and 27 would put a bare
// escape in the log.
void PrintTo(const KeyPress& key, std::ostream* os) {
  *os << "{" << int{key.code} << ", " << int{key.extended} << "}";
}

namespace {

namespace vk = virtual_key;
using namespace control_key;

// What the terminal's decoder makes of the bytes of one key press.
std::vector<KeyPress> terminal_keys(std::string_view bytes) {
  KeyDecoder decoder(TerminalFamily::Standard);
  decoder.feed(bytes, 0);
  // A lone "\x1b" is also the start of longer sequences such as "\x1b[A", so only passing time can
  // settle that it was the Esc key. The clock therefore moves on from 0 to the timeout before the
  // keys are taken; without this step the Esc rows would have nothing to compare with.
  decoder.elapsed(KeyDecoder::kEscTimeoutMs);
  std::vector<KeyPress> keys;
  while (auto key = decoder.take_key()) keys.push_back(*key);
  return keys;
}

// A press with a repeat count of 1. ch is the character the layout made of the key, and 0 means it
// made none, as for the arrows; control holds the modifier bits that were down at that moment.
WindowsConsoleKeyEvent down(std::uint16_t virtual_key, std::uint16_t scan, char16_t ch, std::uint32_t control = 0) {
  return WindowsConsoleKeyEvent{true, 1, virtual_key, scan, ch, control};
}

// A row holds no expected code: the terminal decoder's answer to xterm_bytes is the expectation. A
// change to the decoder therefore moves what this table asks of the Windows side too.
struct SameKey {
  std::string name;
  WindowsConsoleKeyEvent event;    // as a Windows console reports the key
  std::string xterm_bytes;  // what xterm sends for the same key (on a US layout)
};

// Some rows leave out part of what a console normally reports, so neither field can be relied on
// alone: wine's д has no virtual key or scan code, its Esc no character. In the xterm bytes the
// modifier is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl, so "\x1b[1;5D" is Ctrl+Left and
// "\x1b[1;3A" is Alt+Up. The bytes of Alt+1 are written as two literals because "\x1b1" would read
// the 1 as one more hex digit.
const SameKey kSameKeys[] = {
    {"b", down('B', 0x30, u'b'), "b"},
    {"Shift+b", down('B', 0x30, u'B', kShift), "B"},
    {"7", down('7', 0x08, u'7'), "7"},
    {"Space", down(' ', 0x39, u' '), " "},
    {"Shift+4", down('4', 0x05, u'$', kShift), "$"},
    {"ж on a Russian layout", down(0xBA, 0x27, u'ж'), "ж"},
    {"Shift+Ё", down(0xC0, 0x29, u'Ё', kShift), "Ё"},
    {"д from wine's console", down(0, 0, u'д'), "д"},
    {"Enter", down(vk::kReturn, 0x1C, u'\r'), "\r"},
    {"keypad Enter", down(vk::kReturn, 0x1C, u'\r', kEnhancedKey), "\r"},
    {"Esc", down(vk::kEscape, 0x01, u'\x1b'), "\x1b"},
    {"Esc from wine's console", down(vk::kEscape, 0x01, 0), "\x1b"},
    {"Backspace", down(vk::kBack, 0x0E, u'\b'), "\x7f"},
    {"Ctrl+Backspace", down(vk::kBack, 0x0E, u'\x7f', kLeftCtrl), "\x08"},
    {"Tab", down(vk::kTab, 0x0F, u'\t'), "\t"},
    {"Shift+Tab", down(vk::kTab, 0x0F, u'\t', kShift), "\x1b[Z"},
    {"Up", down(vk::kUp, 0x48, 0, kEnhancedKey), "\x1b[A"},
    {"Down", down(vk::kDown, 0x50, 0, kEnhancedKey), "\x1b[B"},
    {"Right", down(vk::kRight, 0x4D, 0, kEnhancedKey), "\x1b[C"},
    {"Left", down(vk::kLeft, 0x4B, 0, kEnhancedKey), "\x1b[D"},
    {"keypad 8, Num Lock off", down(vk::kUp, 0x48, 0), "\x1b[A"},
    {"Ctrl+Left", down(vk::kLeft, 0x4B, 0, kEnhancedKey | kLeftCtrl), "\x1b[1;5D"},  // 0, 115: the main screen sells
    {"Alt+Up", down(vk::kUp, 0x48, 0, kEnhancedKey | kLeftAlt), "\x1b[1;3A"},
    {"Alt+Up from wine's console", down(vk::kUp, 0x48, 0, kLeftAlt), "\x1b[1;3A"},
    {"Home", down(vk::kHome, 0x47, 0, kEnhancedKey), "\x1b[H"},
    {"Ctrl+End", down(vk::kEnd, 0x4F, 0, kEnhancedKey | kRightCtrl), "\x1b[1;5F"},
    {"Page Up", down(vk::kPageUp, 0x49, 0, kEnhancedKey), "\x1b[5~"},
    {"Shift+Page Down", down(vk::kPageDown, 0x51, 0, kEnhancedKey | kShift), "\x1b[6;2~"},
    {"Insert", down(vk::kInsert, 0x52, 0, kEnhancedKey), "\x1b[2~"},
    {"Delete", down(vk::kDelete, 0x53, 0, kEnhancedKey), "\x1b[3~"},
    {"F1", down(vk::kF1, 0x3B, 0), "\x1bOP"},
    {"F5", down(vk::kF1 + 4, 0x3F, 0), "\x1b[15~"},
    {"Shift+F10", down(vk::kF1 + 9, 0x44, 0, kShift), "\x1b[21;2~"},
    {"Ctrl+F12", down(vk::kF12, 0x58, 0, kLeftCtrl), "\x1b[24;5~"},
    {"Ctrl+C", down('C', 0x2E, u'\x03', kLeftCtrl), "\x03"},
    {"Ctrl+С on a Russian layout", down('C', 0x2E, u'\x03', kRightCtrl), "\x03"},
    {"Ctrl+Shift+C", down('C', 0x2E, u'\x03', kLeftCtrl | kShift), "\x03"},
    {"Ctrl+H from wine's console", down('H', 0x23, u'\b', kLeftCtrl), "\x08"},
    {"Alt+x", down('X', 0x2D, u'x', kLeftAlt), "\x1bx"},
    {"Alt+ч on a Russian layout: the key, not the letter", down('X', 0x2D, u'ч', kLeftAlt), "\x1bx"},
    {"Alt+1", down('1', 0x02, u'1', kLeftAlt), "\x1b" "1"},
    {"Alt+=", down(0xBB, 0x0D, u'=', kLeftAlt), "\x1b="},
    {"Right Alt+x on a US layout is Alt", down('X', 0x2D, u'x', kRightAlt), "\x1bx"},
    {"AltGr+q on a German layout types @", down('Q', 0x10, u'@', kRightAlt | kLeftCtrl), "@"},
};

TEST(WindowsConsoleKeys, GiveTheTerminalsCodesForTheSameKey) {
  for (const SameKey& row : kSameKeys) {
    SCOPED_TRACE(row.name);
    const std::vector<KeyPress> terminal = terminal_keys(row.xterm_bytes);
    // Guards terminal[0] below, and also makes sure that the row's bytes are exactly one key.
    // Being an ASSERT, it ends the whole test, so the rows after a bad one are not run.
    ASSERT_EQ(terminal.size(), 1u);
    // The left side is an optional: a key that was dropped is nullopt, which equals no KeyPress,
    // so it fails here without a check of its own.
    EXPECT_EQ(windows_console_key(row.event), terminal[0]);
  }
}

struct NoKey {
  std::string name;
  WindowsConsoleKeyEvent event;
  std::string xterm_bytes;  // what the terminal gives nothing for either; empty where it has no such key
};

// Each row is an event that must be dropped, not turned into a near code. The release row repeats
// the plain b event with only the key-down flag cleared, so that flag alone makes the difference.
const NoKey kNoKeys[] = {
    {"Shift alone", down(vk::kShift, 0x2A, 0, kShift), ""},
    {"Ctrl alone", down(vk::kControl, 0x1D, 0, kLeftCtrl), ""},
    {"Alt alone", down(vk::kMenu, 0x38, 0, kLeftAlt), ""},
    {"a dead key", down(0xDE, 0x28, 0), ""},
    {"€, not in code page 866", down('E', 0x12, u'€', kRightAlt | kLeftCtrl), "€"},
    {"half of a character beyond UTF-16's first plane", down(0, 0, u'\xD83D'), ""},
    {"the release of a key", WindowsConsoleKeyEvent{false, 1, 'B', 0x30, u'b', 0}, ""},
    {"Alt+; which has no Alt code", down(0xBA, 0x27, u';', kLeftAlt), "\x1b;"},
    {"Alt+Enter", down(vk::kReturn, 0x1C, u'\r', kLeftAlt), "\x1b\r"},
    {"Alt+Backspace from wine's console", down(vk::kBack, 0x0E, u'\x7f', kLeftAlt | kLeftCtrl), "\x1b\x7f"},
    {"Alt+Esc", down(vk::kEscape, 0x01, 0, kLeftAlt), ""},
    {"Ctrl+[", down(0xDB, 0x1A, u'\x1b', kLeftCtrl), ""},
};

TEST(WindowsConsoleKeys, DropKeysWithNoCode) {
  for (const NoKey& row : kNoKeys) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(windows_console_key(row.event), std::nullopt);
    // With no bytes the decoder would have nothing to decode and the check could not fail, so
    // those rows test the Windows side alone.
    if (!row.xterm_bytes.empty()) {
      EXPECT_TRUE(terminal_keys(row.xterm_bytes).empty());
    }
  }
}

// The physical key counts with Alt and Ctrl, whatever the layout prints
// on it: on a French keyboard the key right of Tab is A, and the PC's
// scan code there is Q's.
TEST(WindowsConsoleKeys, AltAndCtrlGoByThePhysicalKey) {
  // The extended code equals the scan code here: 0x10 is 16, although both the virtual key and the
  // character say A.
  EXPECT_EQ(windows_console_key(down('A', 0x10, u'a', kLeftAlt)), (KeyPress{0, 16}));  // Alt+Q's code
  // Q is the 17th letter, hence 17. The console's own character, 1 for Ctrl-A, has to be passed
  // over.
  EXPECT_EQ(windows_console_key(down('A', 0x10, u'\x01', kLeftCtrl)), (KeyPress{17, 0}));  // Ctrl-Q
  EXPECT_EQ(windows_console_key(down('Q', 0x1E, u'q')), (KeyPress{'q', 0})) << "without them the layout's letter";
}

// control defaults to 0 because Alt is no longer down once its release is reported. A character in
// ch on that release is how the console hands over what was composed on the keypad.
WindowsConsoleKeyEvent up(std::uint16_t virtual_key, std::uint16_t scan, char16_t ch, std::uint32_t control = 0) {
  return WindowsConsoleKeyEvent{false, 1, virtual_key, scan, ch, control};
}

// A single event is not enough for these cases: whether the character on Alt's release counts
// depends on what came before it. So they run through a WindowsConsoleKeys object, which
// remembers, and not through windows_console_key.
struct KeyStream {
  std::string name;
  std::vector<WindowsConsoleKeyEvent> events;  // as the console reports them, in order
  std::vector<KeyPress> expected;
};

// kKeyStreams copies this value while it is being initialised, so it has to stay above that table;
// objects in one source file are initialised in the order they are written.
const WindowsConsoleKeyEvent kAltDown = down(vk::kMenu, 0x38, 0, kLeftAlt);
// In the first stream 0x61, 0x67 and 0x66 are the keypad's 1, 7 and 6. They give no key
// themselves; the release of Alt brings U+2591, which is 0xB0, or 176, in code page 866. Alt+n
// gives {0, 49} since N's scan code 0x31 is 49.
const KeyStream kKeyStreams[] = {
    {"Alt held, 1 7 6 on the keypad: the character on Alt's release (code page 866's light shade)",
     {kAltDown, down(0x61, 0x4F, 0, kLeftAlt), up(0x61, 0x4F, 0, kLeftAlt), down(0x67, 0x47, 0, kLeftAlt),
      up(0x67, 0x47, 0, kLeftAlt), down(0x66, 0x4D, 0, kLeftAlt), up(0x66, 0x4D, 0, kLeftAlt),
      up(vk::kMenu, 0x38, u'\u2591')},
     {{0xB0, 0}}},
    {"typed slowly: a held Alt repeats its key-down between the digits",
     {kAltDown, down(0x61, 0x4F, 0, kLeftAlt), kAltDown, down(0x67, 0x47, 0, kLeftAlt),
      down(0x66, 0x4D, 0, kLeftAlt), kAltDown, kAltDown, up(vk::kMenu, 0x38, u'\u2591')},
     {{0xB0, 0}}},
    {"the same with Num Lock off: the keypad's keys report End, Home and Right, without the grey keys' flag",
     {kAltDown, down(vk::kEnd, 0x4F, 0, kLeftAlt), down(vk::kHome, 0x47, 0, kLeftAlt),
      down(vk::kRight, 0x4D, 0, kLeftAlt), up(vk::kMenu, 0x38, u'\u2591')},
     // The keys themselves are Alt+End, Alt+Home and Alt+Right, as wine's
     // console sends the grey keys with no flag either.
     {{0, 159}, {0, 151}, {0, 157}, {0xB0, 0}}},
    {"Alt released before n, as wine's console puts the letter on Alt's release",
     {kAltDown, up(vk::kMenu, 0x38, u'n'), up('N', 0x31, u'n')},
     {}},
    {"Alt+n, then the n on Alt's release: Alt+N's code once",
     {kAltDown, down('N', 0x31, u'n', kLeftAlt), up('N', 0x31, u'n', kLeftAlt), up(vk::kMenu, 0x38, u'n')},
     {{0, 49}}},
    {"digits on the grey keys are no code",
     {kAltDown, down(vk::kEnd, 0x4F, 0, kLeftAlt | kEnhancedKey), up(vk::kMenu, 0x38, u'x')},
     {{0, 159}}},
    {"digits typed under an earlier Alt count for that Alt alone",
     {kAltDown, down(0x61, 0x4F, 0, kLeftAlt), up(vk::kMenu, 0x38, u'A'), kAltDown,
      up(vk::kMenu, 0x38, u'n')},
     {{'A', 0}}},
    {"keypad digits with no Alt held, then Alt alone",
     {down(0x61, 0x4F, u'1'), kAltDown, up(vk::kMenu, 0x38, u'n')},
     {{'1', 0}}},
    {"Alt released with no character", {kAltDown, down(0x61, 0x4F, 0, kLeftAlt), up(vk::kMenu, 0x38, 0)}, {}},
};

TEST(WindowsConsoleKeys, TakeACharacterOnAltsReleaseOnlyAfterKeypadDigits) {
  for (const KeyStream& stream : kKeyStreams) {
    SCOPED_TRACE(stream.name);
    // A new object for each stream, so that a held Alt or digits left by one stream cannot change
    // the next.
    WindowsConsoleKeys keys;
    std::vector<KeyPress> got;
    for (const WindowsConsoleKeyEvent& event : stream.events)
      if (auto key = keys.take(event)) got.push_back(*key);
    EXPECT_EQ(got, stream.expected);
  }
}

TEST(WindowsConsoleKeys, EveryTypableCharacterIsItsCodePage866Code) {
  // The counter is an int because a byte would wrap from 255 to 0 and the loop would not end.
  for (int code = 32; code < 256; ++code) {
    if (code == 0x7F) continue;  // the house glyph; the Delete key is named
    const char16_t ch = static_cast<char16_t>(cp866_to_unicode(static_cast<std::uint8_t>(code)));
    SCOPED_TRACE(code);
    // Virtual key and scan code are both 0, so the character alone must give the code.
    EXPECT_EQ(windows_console_key(down(0, 0, ch)), (KeyPress{static_cast<std::uint8_t>(code), 0}));
  }
}

}  // namespace
}  // namespace quelmoth

// The key decoder against the bytes real terminals send.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "console/cp866.h"
#include "console/cp866_text.h"
#include "platform/terminal/input/key_decoder.h"

namespace quelmoth {

void PrintTo(const KeyPress& key, std::ostream* os) {
  *os << "{" << int{key.code} << ", " << int{key.extended} << "}";
}

namespace {

using Keys = std::vector<KeyPress>;

constexpr std::uint64_t kTimeout = KeyDecoder::kEscTimeoutMs;

KeyPress ext(std::uint8_t extended) { return KeyPress{0, extended}; }
KeyPress code(std::uint8_t c) { return KeyPress{c, 0}; }

// The codes of a text, one key each.
Keys text(Cp866Text codes) {
  Keys keys;
  for (char c : codes.bytes()) keys.push_back(code(static_cast<std::uint8_t>(c)));
  return keys;
}

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Keys take_all(KeyDecoder& decoder) {
  Keys keys;
  while (auto key = decoder.take_key()) keys.push_back(*key);
  return keys;
}

// Everything a row's bytes give, sent in one piece, including what the
// silence after them resolves.
Keys decode(std::string_view bytes, TerminalFamily family = TerminalFamily::Standard) {
  KeyDecoder decoder(family);
  decoder.feed(bytes, 0);
  decoder.elapsed(kTimeout);
  return take_all(decoder);
}

struct Row {
  std::string bytes;
  Keys keys;
};

const std::vector<Row>& sequence_table() {
  static const std::vector<Row> rows = {
      // Characters and control keys.
      {"a", text("a"_cp866)},                    // any: a letter
      {"Hi, 42!~", text("Hi, 42!~"_cp866)},      // any: printable ASCII
      {"\r", {code(13)}},                        // raw mode: Enter
      {"\n", {code(13)}},                        // Enter through ICRNL, Ctrl+J
      {"\r\n", {code(13)}},                      // a pasted CR LF: one line end
      {"\r\r\n\n", {code(13), code(13), code(13)}},  // Enter, pasted CR LF, Ctrl+J
      {"\t", {code(9)}},                         // Tab
      {"\x7f", {code(8)}},                       // xterm, VTE, kitty, Linux: Backspace
      {"\x08", {code(8)}},                       // Backspace sending ^H, Ctrl+H
      {"\x01\x03\x1a", {code(1), code(3), code(26)}},  // Ctrl+A, Ctrl+C, Ctrl+Z
      {std::string("\0\x1c\x1d\x1e\x1f", 5), {}},  // Ctrl+Space, Ctrl+\ ] ^ _: no code
      // UTF-8 to code page 866.
      {"Привет", text("Привет"_cp866)},        // Russian layout: Cyrillic letters
      {"АЯая", {code(0x80), code(0x9F), code(0xA0), code(0xEF)}},  // the ends of the alphabet
      {"Ёё", {code(0xF0), code(0xF1)}},          // Yo, outside the alphabet's run
      {"№°", {code(0xFC), code(0xF8)}},          // signs code page 866 has
      {"─│┼█", {code(0xC4), code(0xB3), code(0xC5), code(0xDB)}},  // box drawing, pasted
      {"a€b", text("ab"_cp866)},                 // the euro sign has no code: dropped
      {"a\U0001F600b", text("ab"_cp866)},        // an emoji (4 bytes): dropped
      // Invalid UTF-8 and raw 8-bit bytes: dropped byte-wise.
      {"\x80" "a", text("a"_cp866)},             // stray continuation byte
      {"a\xbf\xbf" "b", text("ab"_cp866)},       // stray continuation bytes
      {"\xc0\x80", {}},                          // overlong NUL
      {"\xc1\xbf" "z", text("z"_cp866)},         // overlong 'DEL'
      {"\xe0\x80\xaf", {}},                      // overlong '/'
      {"\xed\xa0\x80" "x", text("x"_cp866)},     // a surrogate
      {"\xf4\x90\x80\x80", {}},                  // beyond U+10FFFF
      {"\xf5\x80\x80\x80", {}},                  // no lead byte at all
      {"\xd0" "a", text("a"_cp866)},             // cut off by ASCII
      {"\xd0\xd0\x9f", text("П"_cp866)},         // cut off by another character
      {"\xe8\xf0\xe8", {}},                      // a cp1251 terminal: "иви" as raw bytes
      {"\x8f\xe0\xa8", {}},                      // a cp866 terminal: "При" as raw bytes
      {"\xff\xfe", {}},                          // raw 8-bit bytes
      {"\xd0\x1b[A", {ext(72)}},                 // a character cut off by Up
      // xterm, GNOME Terminal (VTE), kitty's legacy mode: cursor keys.
      {"\x1b[A", {ext(72)}},                     // Up
      {"\x1b[B", {ext(80)}},                     // Down
      {"\x1b[D", {ext(75)}},                     // Left
      {"\x1b[C", {ext(77)}},                     // Right
      {"\x1bOA", {ext(72)}},                     // application cursor mode: Up
      {"\x1bOB", {ext(80)}},                     // application cursor mode: Down
      {"\x1bOD", {ext(75)}},                     // application cursor mode: Left
      {"\x1bOC", {ext(77)}},                     // application cursor mode: Right
      {"\x1b[H", {ext(71)}},                     // Home
      {"\x1b[F", {ext(79)}},                     // End
      {"\x1bOH", {ext(71)}},                     // application cursor mode: Home
      {"\x1bOF", {ext(79)}},                     // application cursor mode: End
      {"\x1b[1;2A", {ext(72)}},                  // Shift+Up
      {"\x1b[1;5A", {ext(141)}},                 // Ctrl+Up
      {"\x1b[1;5B", {ext(145)}},                 // Ctrl+Down
      {"\x1b[1;5D", {ext(115)}},                 // Ctrl+Left
      {"\x1b[1;5C", {ext(116)}},                 // Ctrl+Right
      {"\x1b[1;5H", {ext(119)}},                 // Ctrl+Home
      {"\x1b[1;5F", {ext(117)}},                 // Ctrl+End
      {"\x1b[1;3A", {ext(152)}},                 // Alt+Up
      {"\x1b[1;3B", {ext(160)}},                 // Alt+Down
      {"\x1b[1;3D", {ext(155)}},                 // Alt+Left
      {"\x1b[1;3C", {ext(157)}},                 // Alt+Right
      {"\x1b[1;3H", {ext(151)}},                 // Alt+Home
      {"\x1b[1;3F", {ext(159)}},                 // Alt+End
      {"\x1b[1;7A", {ext(152)}},                 // Ctrl+Alt+Up: the BIOS takes Alt first
      {"\x1b[1;6D", {ext(115)}},                 // Ctrl+Shift+Left: Ctrl before Shift
      {"\x1b[1;9A", {ext(152)}},                 // kitty: Super+Up, taken as Alt
      // xterm, VTE, kitty: editing keys.
      {"\x1b[2~", {ext(82)}},                    // Insert
      {"\x1b[3~", {ext(83)}},                    // Delete
      {"\x1b[5~", {ext(73)}},                    // Page Up
      {"\x1b[6~", {ext(81)}},                    // Page Down
      {"\x1b[2;5~", {ext(146)}},                 // Ctrl+Insert
      {"\x1b[3;5~", {ext(147)}},                 // Ctrl+Delete
      {"\x1b[5;5~", {ext(132)}},                 // Ctrl+Page Up
      {"\x1b[6;5~", {ext(118)}},                 // Ctrl+Page Down
      {"\x1b[2;3~", {ext(162)}},                 // Alt+Insert
      {"\x1b[3;3~", {ext(163)}},                 // Alt+Delete
      {"\x1b[5;3~", {ext(153)}},                 // Alt+Page Up
      {"\x1b[6;3~", {ext(161)}},                 // Alt+Page Down
      {"\x1b[3;2~", {ext(83)}},                  // Shift+Delete
      // xterm, VTE, kitty: function keys.
      {"\x1bOP", {ext(59)}},                     // F1
      {"\x1bOQ", {ext(60)}},                     // F2
      {"\x1bOR", {ext(61)}},                     // F3
      {"\x1bOS", {ext(62)}},                     // F4
      {"\x1b[15~", {ext(63)}},                   // F5
      {"\x1b[17~", {ext(64)}},                   // F6
      {"\x1b[18~", {ext(65)}},                   // F7
      {"\x1b[19~", {ext(66)}},                   // F8
      {"\x1b[20~", {ext(67)}},                   // F9
      {"\x1b[21~", {ext(68)}},                   // F10
      {"\x1b[23~", {ext(133)}},                  // F11
      {"\x1b[24~", {ext(134)}},                  // F12
      {"\x1b[1;2P", {ext(84)}},                  // Shift+F1
      {"\x1b[1;2S", {ext(87)}},                  // Shift+F4
      {"\x1b[1;2R", {ext(86)}},                  // Shift+F3 (no cursor report expected)
      {"\x1b[15;2~", {ext(88)}},                 // Shift+F5
      {"\x1b[21;2~", {ext(93)}},                 // Shift+F10
      {"\x1b[1;5P", {ext(94)}},                  // Ctrl+F1
      {"\x1b[17;5~", {ext(99)}},                 // Ctrl+F6
      {"\x1b[21;5~", {ext(103)}},                // Ctrl+F10
      {"\x1b[1;3P", {ext(104)}},                 // Alt+F1
      {"\x1b[1;3Q", {ext(105)}},                 // Alt+F2
      {"\x1b[21;3~", {ext(113)}},                // Alt+F10
      {"\x1b[23;2~", {ext(135)}},                // Shift+F11
      {"\x1b[24;2~", {ext(136)}},                // Shift+F12
      {"\x1b[23;5~", {ext(137)}},                // Ctrl+F11
      {"\x1b[24;5~", {ext(138)}},                // Ctrl+F12
      {"\x1b[23;3~", {ext(139)}},                // Alt+F11
      {"\x1b[24;3~", {ext(140)}},                // Alt+F12
      {"\x1b[13;5~", {ext(96)}},                 // kitty: Ctrl+F3
      {"\x1b[Z", {ext(15)}},                     // Shift+Tab
      {"\x1bO2P", {ext(84)}},                    // old xterm, konsole: Shift+F1
      {"\x1bO5A", {ext(141)}},                   // old xterm: Ctrl+Up
      {"\x1bOx\x1bOM", {code('8'), code(13)}},   // keypad in application mode: 8, Enter
      // tmux (xterm's forms, and these for Home and End).
      {"\x1b[1~", {ext(71)}},                    // Home
      {"\x1b[4~", {ext(79)}},                    // End
      {"\x1b[1;5D\x1b[1;5C", {ext(115), ext(116)}},  // Ctrl+Left, Ctrl+Right
      // The Linux console.
      {"\x1b[[A", {ext(59)}},                    // F1
      {"\x1b[[B", {ext(60)}},                    // F2
      {"\x1b[[C", {ext(61)}},                    // F3
      {"\x1b[[D", {ext(62)}},                    // F4
      {"\x1b[[E", {ext(63)}},                    // F5
      {"\x1b[25~", {ext(84)}},                   // Shift+F1 (F13)
      {"\x1b[26~", {ext(85)}},                   // Shift+F2 (F14)
      {"\x1b[28~", {ext(86)}},                   // Shift+F3 (F15)
      {"\x1b[29~", {ext(87)}},                   // Shift+F4 (F16)
      {"\x1b[31~", {ext(88)}},                   // Shift+F5 (F17)
      {"\x1b[32~", {ext(89)}},                   // Shift+F6 (F18)
      {"\x1b[33~", {ext(90)}},                   // Shift+F7 (F19)
      {"\x1b[34~", {ext(91)}},                   // Shift+F8 (F20)
      {"\x1b[G", {}},                            // keypad 5: no key
      // rxvt.
      {"\x1b[11~", {ext(59)}},                   // F1
      {"\x1b[12~", {ext(60)}},                   // F2
      {"\x1b[13~", {ext(61)}},                   // F3
      {"\x1b[14~", {ext(62)}},                   // F4
      {"\x1b[7~", {ext(71)}},                    // Home
      {"\x1b[8~", {ext(79)}},                    // End
      {"\x1b[a", {ext(72)}},                     // Shift+Up
      {"\x1b[b", {ext(80)}},                     // Shift+Down
      {"\x1b[c", {ext(77)}},                     // Shift+Right
      {"\x1b[d", {ext(75)}},                     // Shift+Left
      {"\x1bOa", {ext(141)}},                    // Ctrl+Up
      {"\x1bOb", {ext(145)}},                    // Ctrl+Down
      {"\x1bOc", {ext(116)}},                    // Ctrl+Right
      {"\x1bOd", {ext(115)}},                    // Ctrl+Left
      {"\x1b[23$", {ext(135)}},                  // Shift+F11
      {"\x1b[24$", {ext(136)}},                  // Shift+F12
      {"\x1b[11^", {ext(94)}},                   // Ctrl+F1
      {"\x1b[21^", {ext(103)}},                  // Ctrl+F10
      {"\x1b[24^", {ext(138)}},                  // Ctrl+F12
      {"\x1b[5^", {ext(132)}},                   // Ctrl+Page Up
      {"\x1b[7^", {ext(119)}},                   // Ctrl+Home
      {"\x1b[8$", {ext(79)}},                    // Shift+End
      {"\x1b[2@", {ext(146)}},                   // Ctrl+Shift+Insert
      {"\x1b\x1b[A", {ext(152)}},                // Alt+Up (Meta sends ESC first)
      {"\x1b\x1b[11~", {ext(104)}},              // Alt+F1
      {"\x1b\x1bOd", {ext(155)}},                // Ctrl+Alt+Left
      // Alt with letters and digits (xterm's metaSendsEscape, VTE, kitty, tmux, rxvt).
      {"\x1bq", {ext(16)}},                      // Alt+Q
      {"\x1bQ", {ext(16)}},                      // Alt+Shift+Q
      {"\x1bp", {ext(25)}},                      // Alt+P
      {"\x1b" "a", {ext(30)}},                   // Alt+A
      {"\x1bl", {ext(38)}},                      // Alt+L
      {"\x1bz", {ext(44)}},                      // Alt+Z
      {"\x1bm", {ext(50)}},                      // Alt+M
      {"\x1bO", {ext(24)}},                      // Alt+Shift+O, once the silence shows it is no SS3
      {"\x1bO ", {ext(24), code(' ')}},          // Alt+Shift+O, then the space bar
      {"\x1b" "1", {ext(120)}},                  // Alt+1
      {"\x1b" "9", {ext(128)}},                  // Alt+9
      {"\x1b" "0", {ext(129)}},                  // Alt+0
      {"\x1b-", {ext(130)}},                     // Alt+-
      {"\x1b=", {ext(131)}},                     // Alt+=
      {"\x1b.\x1b\r\x1b\x7f\x1b\x01", {}},       // Alt+. Alt+Enter Alt+Backspace Ctrl+Alt+A: dropped
      {"\x1bй", {}},                             // Alt with a Cyrillic letter: dropped
      {"\x1b[", {}},                             // Alt+[: dropped
      // Esc.
      {"\x1b", {code(27)}},                      // Esc, after the silence
      {"\x1b\x1b", {code(27), code(27)}},        // Esc twice
      {"\x1b\x1b\x1b", {code(27), code(27), code(27)}},  // Esc three times
      {"\x1b\x80", {code(27)}},                  // Esc and a byte that starts nothing
      {"\x1b\x1bq", {code(27), ext(16)}},        // Esc, Alt+Q
      {"\x1b\x1bO", {code(27), ext(24)}},        // Esc, Alt+Shift+O
      // Well-formed sequences that are no key: dropped whole.
      {"\x1b[200~pasted\x1b[201~", text("pasted"_cp866)}, // bracketed paste
      {"\x1b[?62;22c", {}},                      // a device-attributes answer
      // Mouse reports, which a program run before the game may have left on.
      {"\x1b[M b%", {}},                         // X10: a click at column 66 ('b'), row 5
      {"\x1b[M#b%n", text("n"_cp866)},           // X10: the release, then a key
      {std::string("\x1b[M \0\0a", 7), text("a"_cp866)},  // X10: column and row past its range, as NUL
      {"\x1b[M \xe0!" "a", text("a"_cp866)},     // X10: column 192 as a raw byte
      {"\x1b[M \xc3\xa8!" "a", text("a"_cp866)},  // xterm's UTF-8 form: column 200
      {"\x1b[M \xd0\x81\xd0\x96" "a", text("a"_cp866)},  // raw bytes converted from a KOI8-R terminal
      {"\x1b[<0;10;5M", {}},                     // SGR: a click
      {"\x1b[<0;66;5m" "b", text("b"_cp866)},    // SGR: a release, then a key
      {"\x1b[32;66;5M" "n", text("n"_cp866)},    // urxvt: a click, then a key
      {"\x1b[I\x1b[O", {}},                      // focus in and out
      {"a\x1b[99~b", text("ab"_cp866)},          // an unknown key number
      {"\x1b[1;5X", {}},                         // an unknown final byte
      {"\x1b[1:5A", {}},                         // sub-parameters
      {"\x1b[1;99A", {}},                        // a modifier beyond xterm's
      {"\x1b[2;3A", {}},                         // a cursor key with a count
      {"\x1b[1;2;3;4;5;6;7;8;9A", {}},           // too many parameters
      {"\x1b[ q", {}},                           // an intermediate byte
      {"\x1b[[Z", {}},                           // a Linux-console form with no key
      {"\x1bOE", {}},                            // keypad 5 in application mode
      {"\x1b[" + std::string(100, '1') + "A" + "x", text("x"_cp866)}, // an overlong parameter
      {"\x1b[" + std::string(29, '0') + "30~", {}},  // overlong: its first bytes alone would read as Delete
      // Sequences cut off: what came before the break is dropped.
      {"\x1b[1;\r", {code(13)}},                 // by Enter
      {"\x1b[1;\x1b[A", {ext(72)}},              // by another sequence
      {"\x1b[[\x7f", {code(8)}},                 // by Backspace
      {"\x1bO5\t", {code(9)}},                   // by Tab
      {"\x1b[12", {}},                           // by the silence
      {"\x1b[[", {}},                            // by the silence
      {"\x1bO2", {}},                            // by the silence
  };
  return rows;
}

std::string printable(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

TEST(KeyDecoderTable, EachRowGivesItsKeys) {
  for (const Row& row : sequence_table()) {
    EXPECT_EQ(decode(row.bytes), row.keys) << "bytes " << printable(row.bytes);
  }
}

TEST(KeyDecoderTable, EachRowSplitAtEveryPointGivesTheSameKeys) {
  for (const Row& row : sequence_table()) {
    for (std::size_t split = 1; split < row.bytes.size(); ++split) {
      KeyDecoder decoder;
      decoder.feed(std::string_view(row.bytes).substr(0, split), 0);
      decoder.feed(std::string_view(row.bytes).substr(split), kTimeout - 1);
      decoder.elapsed(2 * kTimeout);
      EXPECT_EQ(take_all(decoder), row.keys) << "bytes " << printable(row.bytes) << " split at " << split;
    }
  }
}

TEST(KeyDecoderTable, NothingIsHeldOnceTheSilenceHasPassed) {
  for (const Row& row : sequence_table()) {
    KeyDecoder decoder;
    decoder.feed(row.bytes, 0);
    decoder.elapsed(kTimeout);
    EXPECT_EQ(decoder.held_bytes(), 0u) << "bytes " << printable(row.bytes);
    EXPECT_FALSE(decoder.deadline()) << "bytes " << printable(row.bytes);
  }
}

TEST(KeyDecoderFamily, RxvtReadsF13ToF20AsShiftF3ToShiftF10) {
  const std::vector<Row> rows = {
      {"\x1b[25~", {ext(86)}},  // rxvt: Shift+F3
      {"\x1b[26~", {ext(87)}},  // rxvt: Shift+F4
      {"\x1b[28~", {ext(88)}},  // rxvt: Shift+F5
      {"\x1b[34~", {ext(93)}},  // rxvt: Shift+F10
      {"\x1b[23~", {ext(133)}},  // rxvt: F11 (and Shift+F1, which looks the same)
      {"\x1b[11~", {ext(59)}},  // rxvt: F1
  };
  for (const Row& row : rows) EXPECT_EQ(decode(row.bytes, TerminalFamily::Rxvt), row.keys) << printable(row.bytes);

  EXPECT_EQ(terminal_family("rxvt-unicode-256color"), TerminalFamily::Rxvt);
  EXPECT_EQ(terminal_family("rxvt"), TerminalFamily::Rxvt);
  EXPECT_EQ(terminal_family("linux"), TerminalFamily::Standard);
  EXPECT_EQ(terminal_family("xterm-256color"), TerminalFamily::Standard);
  EXPECT_EQ(terminal_family("tmux-256color"), TerminalFamily::Standard);
}

TEST(KeyDecoderTiming, LoneEscComesAfterAHundredMillisecondsOfSilence) {
  KeyDecoder decoder;
  decoder.feed("\x1b", 0);
  EXPECT_EQ(decoder.deadline(), std::optional<std::uint64_t>{100});
  decoder.elapsed(99);
  EXPECT_FALSE(decoder.take_key());
  decoder.elapsed(100);
  EXPECT_EQ(take_all(decoder), (Keys{code(27)}));
  EXPECT_FALSE(decoder.deadline());
}

TEST(KeyDecoderTiming, EscFollowedSoonIsASequenceAndLateIsEscThenCharacters) {
  KeyDecoder soon;
  soon.feed("\x1b", 1000);
  soon.feed("[A", 1080);
  EXPECT_EQ(take_all(soon), (Keys{ext(72)})) << "Up, split across two reads 80 ms apart (a slow ssh link)";

  KeyDecoder late;
  late.feed("\x1b", 1000);
  late.feed("[A", 1100);
  EXPECT_EQ(take_all(late), (Keys{code(27), code('['), code('A')})) << "Esc, then [ and A typed";

  KeyDecoder alt_letter;
  alt_letter.feed("\x1b", 1000);
  alt_letter.feed("b", 1200);
  EXPECT_EQ(take_all(alt_letter), (Keys{code(27), code('b')})) << "Esc, then b: not Alt+B";
}

TEST(KeyDecoderTiming, DeadlineCountsFromTheFirstByteOfTheSequence) {
  KeyDecoder decoder;
  decoder.feed("\x1b[", 0);
  decoder.feed("1;", 60);
  EXPECT_EQ(decoder.deadline(), std::optional<std::uint64_t>{100});
  decoder.elapsed(100);
  EXPECT_EQ(decoder.held_bytes(), 0u);
  EXPECT_EQ(take_all(decoder), Keys{}) << "a cut-off sequence is dropped, not typed";

  decoder.feed("5A", 110);
  EXPECT_EQ(take_all(decoder), text("5A"_cp866)) << "what comes after it is read afresh";
  EXPECT_FALSE(decoder.deadline());
}

TEST(KeyDecoderTiming, KeysAfterAnEscapeSequenceAreNotDelayed) {
  KeyDecoder decoder;
  decoder.feed("\x1b[Ax", 0);
  EXPECT_EQ(take_all(decoder), (Keys{ext(72), code('x')}));
  EXPECT_FALSE(decoder.deadline()) << "nothing held, so no wake-up is needed";
}

TEST(KeyDecoderCursorReport, AnswerIsTakenOnlyWhileExpected) {
  KeyDecoder decoder;
  decoder.expect_cursor_report(true);
  decoder.feed("a\x1b[12;4", 0);
  decoder.feed("0Rb", 1);
  EXPECT_EQ(decoder.take_cursor_report(), (Position{40, 12}));
  EXPECT_FALSE(decoder.take_cursor_report()) << "taken once";
  EXPECT_EQ(take_all(decoder), text("ab"_cp866)) << "the keys around the answer stay";

  decoder.feed("\x1b[?25;80;1R", 2);
  EXPECT_EQ(decoder.take_cursor_report(), (Position{80, 25})) << "the DEC form";
  decoder.feed("\x1b[1;1R", 3);
  EXPECT_EQ(decoder.take_cursor_report(), (Position{1, 1})) << "not Shift+F3 while expected";
  EXPECT_EQ(take_all(decoder), Keys{});

  decoder.expect_cursor_report(false);
  decoder.feed("\x1b[12;40R\x1b[1;2R", 4);
  EXPECT_FALSE(decoder.take_cursor_report());
  EXPECT_EQ(take_all(decoder), (Keys{ext(86)})) << "a stray answer is dropped; CSI 1;2R is Shift+F3";
}

// Keys typed before the game started reach it in one read with the
// answer, with no silence between: each is a key in its order, and an Esc
// right before the answer is no Alt on it.
TEST(KeyDecoderCursorReport, KeysTypedAheadOfTheAnswerStayKeys) {
  const std::vector<Row> rows = {
      {"\x1b\x1b[7;3R", {code(27)}},                        // Esc
      {"x\x1b\x1b[7;3R", {code('x'), code(27)}},            // x, Esc
      {"\x1b\x1b\x1b[7;3R", {code(27), code(27)}},            // Esc twice
      {"v\x1b[7;3R", {code('v')}},                          // v
      {"\x1b[7;3Rn\x1b", {code('n'), code(27)}},            // after it: n, Esc
      {"\x1b[A\x1b[7;3R\x1bq", {ext(72), ext(16)}},         // Up before it, Alt+Q after it
      {"\x1b[M b%\x1b[7;3R", {}},                           // a mouse report before it
  };
  for (const Row& row : rows) {
    for (std::size_t split = 0; split < row.bytes.size(); ++split) {
      KeyDecoder decoder;
      decoder.expect_cursor_report(true);
      decoder.feed(std::string_view(row.bytes).substr(0, split), 0);
      decoder.feed(std::string_view(row.bytes).substr(split), kTimeout / 2);
      decoder.elapsed(2 * kTimeout);
      EXPECT_EQ(decoder.take_cursor_report(), (Position{3, 7})) << printable(row.bytes) << " split at " << split;
      EXPECT_EQ(take_all(decoder), row.keys) << printable(row.bytes) << " split at " << split;
    }
  }
}

TEST(KeyDecoderCursorReport, MalformedAnswersAreNoAnswer) {
  KeyDecoder decoder;
  decoder.expect_cursor_report(true);
  for (const char* bytes : {"\x1b[0;5R", "\x1b[5R", "\x1b[1;2;3R", "\x1b[3:4R"}) {
    decoder.feed(bytes, 0);
    EXPECT_FALSE(decoder.take_cursor_report()) << printable(bytes);
  }
}

// Byte streams made of the pieces that trip decoders up: escape sequence
// starts, parameters, final bytes, UTF-8 leads and continuations, controls.
std::string random_stream(std::mt19937& rng, std::size_t length) {
  static const std::string kPieces[] = {
      "\x1b", "\x1b[", "\x1bO", "\x1b[[", "[", "O", "0", "1", "2", "5", ";", ":", "?", "<", "$", "^", "@", "~",
      "A", "R", "P", "a", "z", " ", "\r", "\n", "\x7f", "\x08", "\t", "\x01", std::string(1, '\0'), "\x1f",
      "\xd0", "\xd1", "\x9f", "\x80", "\xbf", "\xe0", "\xed", "\xf0", "\xf4", "\xff", "\xc0", "Ж", "ё", "€",
  };
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> any_byte(0, 255);
  std::string out;
  while (out.size() < length) {
    if (rng() % 4 == 0) {
      out.push_back(static_cast<char>(any_byte(rng)));
    } else {
      out += kPieces[piece(rng)];
    }
  }
  return out;
}

bool is_valid_key(KeyPress key) {
  if (key.code == 0) return key.extended != 0;
  if (key.extended != 0) return false;
  return key.code >= 32 || key.code == 8 || key.code == 9 || key.code == 13 || key.code == 27 ||
         (key.code >= 1 && key.code <= 26);
}

TEST(KeyDecoderRobustness, RandomStreamsGiveOnlyValidKeysAndHoldLittle) {
  for (std::uint32_t seed : {1u, 2u, 3u, 42u, 866u, 2003u, 65535u, 123456789u}) {
    std::mt19937 rng(seed);
    KeyDecoder decoder;
    decoder.expect_cursor_report(seed % 2 == 0);
    std::string stream = random_stream(rng, 20000);
    std::uint64_t now = 0;
    std::size_t keys = 0;
    for (std::size_t at = 0; at < stream.size();) {
      std::size_t length = std::min<std::size_t>(1 + rng() % 16, stream.size() - at);
      now += rng() % 3 == 0 ? rng() % (2 * kTimeout) : 0;
      if (rng() % 4 == 0) decoder.elapsed(now);
      decoder.feed(std::string_view(stream).substr(at, length), now);
      at += length;
      ASSERT_LE(decoder.held_bytes(), KeyDecoder::kMaxHeldBytes) << "seed " << seed << " at " << at;
      if (auto deadline = decoder.deadline()) {
        ASSERT_GT(*deadline, now) << "seed " << seed;
      }
      while (auto key = decoder.take_key()) {
        ASSERT_TRUE(is_valid_key(*key)) << "seed " << seed << " at " << at << ": " << ::testing::PrintToString(*key);
        ++keys;
      }
      ASSERT_LE(keys, at) << "more keys than bytes, seed " << seed;
    }
    decoder.elapsed(now + kTimeout);
    while (auto key = decoder.take_key()) EXPECT_TRUE(is_valid_key(*key)) << "seed " << seed;
    EXPECT_EQ(decoder.held_bytes(), 0u) << "seed " << seed;
    EXPECT_FALSE(decoder.deadline()) << "seed " << seed;
  }
}

TEST(KeyDecoderRobustness, TextSplitAnywhereArrivesWhole) {
  // Reads may end inside a UTF-8 character; nothing of the text is lost.
  struct Word {
    std::string_view sent;  // UTF-8, as the terminal sends it
    Cp866Text codes;
  };
  static constexpr Word kWords[] = {
      {"Привет", "Привет"_cp866}, {" ", " "_cp866},   {"мир", "мир"_cp866}, {"Ёж", "Ёж"_cp866},
      {"42", "42"_cp866},         {"abc", "abc"_cp866}, {"№", "№"_cp866},     {"\r", "\r"_cp866},
      {"─┼─", "─┼─"_cp866},
  };
  for (std::uint32_t seed : {7u, 99u, 31337u}) {
    std::mt19937 rng(seed);
    std::string stream;
    Keys expected;
    for (int i = 0; i < 2000; ++i) {
      const Word& word = kWords[rng() % std::size(kWords)];
      stream += word.sent;
      expected = expected + text(word.codes);
    }
    KeyDecoder decoder;
    Keys got;
    std::uint64_t now = 0;
    for (std::size_t at = 0; at < stream.size();) {
      std::size_t length = std::min<std::size_t>(1 + rng() % 7, stream.size() - at);
      decoder.feed(std::string_view(stream).substr(at, length), now);
      now += rng() % (kTimeout / 2);
      at += length;
      got = got + take_all(decoder);
    }
    EXPECT_EQ(got, expected) << "seed " << seed;
  }
}

TEST(KeyDecoderRobustness, EndlessParametersStayBoundedAndEndAtTheSilence) {
  KeyDecoder decoder;
  decoder.feed("\x1b[", 0);
  for (int i = 0; i < 10000; ++i) decoder.feed("1;", 0);
  EXPECT_LE(decoder.held_bytes(), KeyDecoder::kMaxHeldBytes);
  decoder.feed("A", 0);
  EXPECT_EQ(take_all(decoder), Keys{}) << "the overlong sequence is dropped whole";
  EXPECT_EQ(decoder.held_bytes(), 0u);

  decoder.feed("\x1b[", 100);
  for (int i = 0; i < 10000; ++i) decoder.feed("9", 100);
  decoder.feed("9x", 100 + kTimeout);
  EXPECT_EQ(take_all(decoder), text("9x"_cp866)) << "the silence ends it; later bytes are read afresh";
}

}  // namespace
}  // namespace quelmoth

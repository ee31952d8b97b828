/*
 * Converts between code page 866 bytes and Unicode through one 256-entry table. A byte becomes a
 * character by direct index; a character becomes a byte by a linear search of the upper half, with
 * ASCII passed straight through. cp866 chains the UTF-8 decoder and that search, and the two glyph
 * functions chain the table and append_utf8. Control codes do not survive a round trip: byte 0x01
 * shows as U+263A, but U+263A finds no byte.
 */
#include "console/cp866.h"

#include <array>

namespace quelmoth {
namespace {

// Glyphs of 0x00-0x1F as the PC shows them.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// 0xB0-0xDF: shades, box drawing and blocks.
constexpr std::array<char32_t, 48> kBoxGlyphs = {
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
};

// 0xF0-0xFF.
constexpr std::array<char32_t, 16> kHighGlyphs = {
    U'\u0401', U'\u0451', U'\u0404', U'\u0454', U'\u0407', U'\u0457', U'\u040E', U'\u045E',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u2116', U'\u00A4', U'\u25A0', U'\u00A0',
};

// The small letters are split around the 48 box glyphs: U+0430 onwards fills 0xA0-0xAF, and U+0440
// resumes at 0xE0.
constexpr std::array<char32_t, 256> make_table() {
  std::array<char32_t, 256> t{};
  for (int c = 0; c < 32; ++c) t[c] = kLowGlyphs[c];
  for (int c = 32; c < 127; ++c) t[c] = static_cast<char32_t>(c);
  t[0x7F] = U'\u2302';
  for (int c = 0; c < 32; ++c) t[0x80 + c] = U'\u0410' + c;  // А..Я
  for (int c = 0; c < 16; ++c) t[0xA0 + c] = U'\u0430' + c;  // а..п
  for (int c = 0; c < 48; ++c) t[0xB0 + c] = kBoxGlyphs[c];
  for (int c = 0; c < 16; ++c) t[0xE0 + c] = U'\u0440' + c;  // р..я
  for (int c = 0; c < 16; ++c) t[0xF0 + c] = kHighGlyphs[c];
  return t;
}

constexpr std::array<char32_t, 256> kTable = make_table();

// Decodes one UTF-8 character at `i`, advancing it; U+FFFD on bad input.
char32_t next_utf8(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  // The lead byte's high bits give the number of bytes that follow: 0xD0 >> 5 is 6, so one. A
  // stray continuation byte such as 0x90 matches no pattern and gives -1.
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) return U'\uFFFD';
  // The mask keeps the lead byte's payload bits. For D0 94 that leaves 0x10, and the loop makes
  // (0x10 << 6) | 0x14 = U+0414.
  char32_t ch = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts decoding at it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'\uFFFD';
    ch = (ch << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return ch;
}

}  // namespace

char32_t cp866_to_unicode(std::uint8_t code) { return kTable[code]; }

std::optional<std::uint8_t> unicode_to_cp866(char32_t ch) {
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  for (int c = 0x80; c < 256; ++c)
    if (kTable[c] == ch) return static_cast<std::uint8_t>(c);
  return std::nullopt;
}

std::string cp866(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    auto code = unicode_to_cp866(next_utf8(utf8, i));
    // Bad UTF-8 also ends up as '?', because U+FFFD is not in the table.
    out.push_back(static_cast<char>(code.value_or('?')));
  }
  return out;
}

// U+2588, for example, takes the three-byte branch and gives E2 96 88.
void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

std::string cp866_glyph_utf8(std::uint8_t code) {
  std::string out;
  append_utf8(out, kTable[code]);
  return out;
}

std::string cp866_to_utf8(std::string_view cp866_bytes) {
  std::string out;
  // Where char is signed, bytes from 0x80 up would be negative indexes without the cast.
  for (char c : cp866_bytes) append_utf8(out, kTable[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace quelmoth

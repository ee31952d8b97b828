#pragma once
// Code page 866: the PC's Cyrillic character set, with the PC glyphs for
// the control codes (0x01 is a smiling face, 0x7F a house). The one table
// lives here as constants, so the game's texts are turned into code page
// 866 by the compiler (console/cp866_text.h) and every front end shows
// each byte by the same table.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quelmoth {

namespace cp866_detail {

// Glyphs of 0x00-0x1F as the PC shows them.
inline constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',     U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// 0xB0-0xDF: shades, box drawing and blocks.
inline constexpr std::array<char32_t, 48> kBoxGlyphs = {
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
};

// 0xF0-0xFF.
inline constexpr std::array<char32_t, 16> kHighGlyphs = {
    U'\u0401', U'\u0451', U'\u0404', U'\u0454', U'\u0407', U'\u0457', U'\u040E', U'\u045E',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u2116', U'\u00A4', U'\u25A0', U'\u00A0',
};

constexpr std::array<char32_t, 256> make_table() {
  std::array<char32_t, 256> t{};
  for (std::size_t c = 0; c < 32; ++c) t[c] = kLowGlyphs[c];
  for (std::size_t c = 32; c < 127; ++c) t[c] = static_cast<char32_t>(c);
  t[0x7F] = U'\u2302';
  for (std::size_t c = 0; c < 32; ++c) t[0x80 + c] = U'\u0410' + static_cast<char32_t>(c);  // А..Я
  for (std::size_t c = 0; c < 16; ++c) t[0xA0 + c] = U'\u0430' + static_cast<char32_t>(c);  // а..п
  for (std::size_t c = 0; c < 48; ++c) t[0xB0 + c] = kBoxGlyphs[c];
  for (std::size_t c = 0; c < 16; ++c) t[0xE0 + c] = U'\u0440' + static_cast<char32_t>(c);  // р..я
  for (std::size_t c = 0; c < 16; ++c) t[0xF0 + c] = kHighGlyphs[c];
  return t;
}

// Code page 866 to Unicode, all 256 codes.
inline constexpr std::array<char32_t, 256> kTable = make_table();

// The upper half the other way round, sorted by character, so a typed or
// written character finds its code by a binary search.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 128> make_inverse() {
  std::array<std::pair<char32_t, std::uint8_t>, 128> inverse{};
  for (std::size_t c = 0x80; c < 256; ++c) inverse[c - 0x80] = {kTable[c], static_cast<std::uint8_t>(c)};
  std::sort(inverse.begin(), inverse.end());
  return inverse;
}

inline constexpr std::array<std::pair<char32_t, std::uint8_t>, 128> kInverse = make_inverse();
constexpr bool same_character(const std::pair<char32_t, std::uint8_t>& a,
                              const std::pair<char32_t, std::uint8_t>& b) {
  return a.first == b.first;
}
static_assert(std::adjacent_find(kInverse.begin(), kInverse.end(), same_character) == kInverse.end(),
              "every character of the upper half has one code");

}  // namespace cp866_detail

// The Unicode character that shows the glyph of a code page 866 byte.
constexpr char32_t cp866_to_unicode(std::uint8_t code) { return cp866_detail::kTable[code]; }
// The same, all 256 codes at once, for a front end that draws the glyphs itself.
inline constexpr const std::array<char32_t, 256>& kCp866Unicode = cp866_detail::kTable;

// The code page 866 byte of a Unicode character, if it has one. Codes below
// 32 and 0x7F are taken as their control meaning, not their glyph.
constexpr std::optional<std::uint8_t> unicode_to_cp866(char32_t ch) {
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  const auto& inverse = cp866_detail::kInverse;
  auto found = std::lower_bound(inverse.begin(), inverse.end(), ch,
                                [](const auto& entry, char32_t wanted) { return entry.first < wanted; });
  if (found == inverse.end() || found->first != ch) return std::nullopt;
  return found->second;
}

// One glyph, or a run of bytes, as UTF-8: what a UTF-8 terminal shows, and
// a typed name as a POSIX file or the page's storage names it.
std::string cp866_glyph_utf8(std::uint8_t code);
std::string cp866_to_utf8(std::string_view cp866_bytes);

// Appends the UTF-8 form of `ch`.
void append_utf8(std::string& out, char32_t ch);

}  // namespace quelmoth

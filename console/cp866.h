#pragma once
// Code page 866: the PC's Cyrillic character set, with the PC glyphs for
// the control codes (0x01 is a smiling face, 0x7F a house).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelmoth {

// The Unicode character that shows the glyph of a code page 866 byte.
char32_t cp866_to_unicode(std::uint8_t code);

// The code page 866 byte of a Unicode character, if it has one. Codes below
// 32 and 0x7F are taken as their control meaning, not their glyph.
std::optional<std::uint8_t> unicode_to_cp866(char32_t ch);

// The game's texts are written in UTF-8 in the source; this turns one into
// the bytes the console writes. Characters with no code become '?'.
std::string cp866(std::string_view utf8);

// For tests and the terminal: one glyph, or a run of bytes, as UTF-8.
std::string cp866_glyph_utf8(std::uint8_t code);
std::string cp866_to_utf8(std::string_view cp866_bytes);

// Appends the UTF-8 form of `ch`.
void append_utf8(std::string& out, char32_t ch);

}  // namespace quelmoth

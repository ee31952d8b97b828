/*
 * Turns code page 866 bytes into UTF-8 by looking each one up in the header's table and encoding
 * the resulting character in one to four bytes.
 */
#include "console/cp866.h"

namespace quelmoth {

void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    // The lead byte's high bits give the length, and each later byte carries six bits: U+2591
    // becomes E2 96 91.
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
  append_utf8(out, cp866_to_unicode(code));
  return out;
}

std::string cp866_to_utf8(std::string_view cp866_bytes) {
  std::string out;
  // Control codes come out as their glyphs, so byte 10 becomes U+25D9, not a line break, and 0
  // becomes a space.
  for (char c : cp866_bytes) append_utf8(out, cp866_to_unicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace quelmoth

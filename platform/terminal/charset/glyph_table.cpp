#include "platform/terminal/charset/glyph_table.h"

#include <optional>

#include "console/cp866.h"
#include "platform/terminal/charset/charset_converter.h"
#include "platform/terminal/charset/locale_charset.h"
#include "platform/terminal/charset/plain_substitutes.h"

namespace quelmoth {
namespace {

// A byte the terminal shows as a character rather than obeys. Where a
// charset puts printable glyphs in 80h..9Fh (KOI8-R's box drawing), iconv
// gives them only for those glyphs, never for a control character.
bool printable(const std::string& bytes) {
  if (bytes.size() != 1) return false;
  auto b = static_cast<unsigned char>(bytes[0]);
  return b >= 0x20 && b != 0x7F;
}

std::optional<std::string> one_byte(CharsetConverter& to_charset, std::string_view utf8) {
  std::optional<std::string> bytes = to_charset.convert_whole(utf8);
  if (bytes && printable(*bytes)) return bytes;
  return std::nullopt;
}

}  // namespace

const GlyphTable& utf8_glyph_table() {
  static const GlyphTable table = [] {
    GlyphTable t;
    for (std::size_t code = 0; code < t.size(); ++code) t[code] = cp866_glyph_utf8(static_cast<std::uint8_t>(code));
    return t;
  }();
  return table;
}

GlyphTable glyph_table_for(std::string_view charset) {
  if (is_utf8(charset)) return utf8_glyph_table();
  CharsetConverter to_charset(charset, kUtf8);
  if (!to_charset.valid()) return utf8_glyph_table();
  GlyphTable table;
  for (std::size_t code = 0; code < table.size(); ++code) {
    const std::string& utf8 = utf8_glyph_table()[code];
    std::optional<std::string> bytes = one_byte(to_charset, utf8);
    if (!bytes) bytes = one_byte(to_charset, std::string(1, plain_substitute(cp866_to_unicode(static_cast<std::uint8_t>(code)))));
    table[code] = bytes.value_or("?");
  }
  return table;
}

}  // namespace quelmoth

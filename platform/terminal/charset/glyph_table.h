#pragma once
// The bytes the terminal gets for each code page 866 byte of the screen.

#include <array>
#include <string>
#include <string_view>

namespace quelmoth {

using GlyphTable = std::array<std::string, 256>;

// Every byte, control codes included, as the UTF-8 of its PC glyph, so no
// raw control byte ever comes from the model.
const GlyphTable& utf8_glyph_table();

// For a terminal speaking `charset` (iconv's name): each glyph as its one
// byte in that charset, or, where the charset lacks it, the glyph's plain
// substitute. One byte per cell keeps the layout on these terminals; none
// is a control byte. UTF-8, or a charset iconv does not know, gives the
// UTF-8 table.
GlyphTable glyph_table_for(std::string_view charset);

}  // namespace quelmoth

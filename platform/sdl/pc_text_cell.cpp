/*
 * Expands one text cell into its 9 by 16 colour numbers, and tells whether hiding its glyph would
 * change any of them. Both work from the attribute's two colours and the font's rows.
 */
#include "platform/sdl/pc_text_cell.h"

namespace quelmoth {

CellDots cell_dots(const CellLook& look) {
  const std::uint8_t code = look.cell.ch;
  const std::uint8_t fg = foreground_of(look.cell.attr);
  const std::uint8_t bg = background_of(look.cell.attr);
  const bool ninth = fills_ninth_column(code);
  CellDots dots{};
  for (int y = 0; y < kCellHeight; ++y) {
    const unsigned bits = look.glyph_hidden ? 0u : pc_font_glyph(code)[static_cast<std::size_t>(y)];
    const bool underline = look.cursor && y >= kCursorFirstLine && y <= kCursorLastLine;
    for (int x = 0; x < kCellWidth; ++x) {
      // Bit 7 is the leftmost dot; the ninth repeats the eighth or is blank.
      const int font_column = x < kPcFontWidth ? x : (ninth ? kPcFontWidth - 1 : -1);
      // The underline wins over the font, so it spans the ninth column and shows even while the
      // glyph is hidden. The test for -1 comes first because shifting by a negative count is
      // undefined.
      const bool on = underline || (font_column >= 0 && (bits & (0x80u >> font_column)) != 0);
      dots[static_cast<std::size_t>(y) * kCellWidth + static_cast<std::size_t>(x)] = on ? fg : bg;
    }
  }
  return dots;
}

bool blink_shows(Cell cell) {
  if (!blinks(cell.attr) || foreground_of(cell.attr) == background_of(cell.attr)) return false;
  for (std::size_t y = 0; y < kCellHeight; ++y)
    if (pc_font_glyph(cell.ch)[y] != 0) return true;
  return false;
}

}  // namespace quelmoth

#pragma once
// One cell of the PC's text screen as the VGA draws it in its 80x25 mode:
// 9 dots wide and 16 high, the font's 8 columns and a ninth, which the
// line-drawing codes fill with their eighth so that horizontal lines join
// and the rest leave in the background. Dots are PC colour numbers; the
// window scales them by whole numbers.

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/pc_font.h"
#include "console/screen_model.h"

namespace quelmoth {

inline constexpr int kCellWidth = kPcFontWidth + 1;
inline constexpr int kCellHeight = kPcFontHeight;
// The whole screen in dots: the VGA's 720x400.
inline constexpr int kScreenWidth = kColumns * kCellWidth;
inline constexpr int kScreenHeight = kRows * kCellHeight;

// The cursor is the BIOS's underline: these two scan lines of its cell, in
// the cell's foreground colour.
inline constexpr int kCursorFirstLine = 13;
inline constexpr int kCursorLastLine = 14;

// How a cell shows at a moment: its glyph may be in the hidden half of its
// blink, and the cursor may stand on it in its shown half.
struct CellLook {
  Cell cell;
  bool glyph_hidden = false;
  bool cursor = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The cell's dots, row by row from the top, each row left to right.
using CellDots = std::array<std::uint8_t, static_cast<std::size_t>(kCellWidth) * kCellHeight>;

CellDots cell_dots(const CellLook& look);

// Whether a blinking cell looks any different in its hidden half: not a
// blank, nor a glyph in its own background's colour.
bool blink_shows(Cell cell);

}  // namespace quelmoth

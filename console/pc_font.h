#pragma once
// The game's PC font: the 256 glyphs of code page 866 as 8x16 bitmaps, for
// a front end that paints its own pixels (the browser's page reads the
// table from the game's memory; a C++ front end reads it here). Box lines,
// blocks and shades reach the cell's edges, so neighbouring cells join as
// on the PC.

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/pc_font_glyphs.h"

namespace quelmoth {

inline constexpr int kPcFontWidth = 8;
inline constexpr int kPcFontHeight = 16;

// A glyph's rows, top row first; in each, bit 7 is the leftmost pixel and
// a set bit is the foreground colour.
using PcGlyph = std::array<std::uint8_t, kPcFontHeight>;

namespace pc_font_detail {

constexpr std::array<PcGlyph, 256> make_font() {
  std::array<PcGlyph, 256> font{};
  for (std::size_t code = 0; code < font.size(); ++code) font[code] = kDrawnGlyphs[code].rows;
  return font;
}

}  // namespace pc_font_detail

// All 256 glyphs by code, one after another: 4096 bytes, as the page reads
// them.
inline constexpr std::array<PcGlyph, 256> kPcFont = pc_font_detail::make_font();

constexpr const PcGlyph& pc_font_glyph(std::uint8_t code) { return kPcFont[code]; }

// Whether a pixel of a glyph is the foreground: x from 0 at the left, y
// from 0 at the top.
constexpr bool pc_font_pixel(std::uint8_t code, int x, int y) {
  return ((kPcFont[code][static_cast<std::size_t>(y)] >> (kPcFontWidth - 1 - x)) & 1) != 0;
}

// In the PC's cells of 9 dots across, the ninth column of the line-drawing
// codes 0xC0-0xDF repeats the glyph's eighth, so that horizontal lines and
// blocks run on into the next cell; every other glyph leaves it blank.
constexpr bool fills_ninth_column(std::uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

}  // namespace quelmoth

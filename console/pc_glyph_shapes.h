#pragma once
// How a front end that paints its own pixels draws each code page 866
// glyph. Letters come from a font, at whatever size the cell has; but box
// lines, blocks and shades must reach the cell's edges to join their
// neighbours as on the PC, which no font promises, so they are drawn as
// the shapes below, measured in the PC font's 8x16 pixels. The browser's
// page reads this table from the game's memory; a C++ front end reads it
// directly.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quelmoth {

// The PC font's cell, which the shapes are measured in.
inline constexpr int kPcGlyphWidth = 8;
inline constexpr int kPcGlyphHeight = 16;

// The numbers are read by the browser's page too (screen_painter.js).
enum class GlyphDrawing : std::uint8_t {
  kFont = 0,      // the font's glyph of the code's character (console/cp866.h)
  kBlank = 1,     // nothing over the background
  kBoxLines = 2,  // lines from the cell's middle to some of its edges
  kBlock = 3,     // one filled rectangle
  kShade = 4,     // a dot pattern repeating over the cell
};

// Numbered for the page as well.
enum class LineWeight : std::uint8_t { kNone = 0, kSingle = 1, kDouble = 2 };

// One rectangle of the cell in PC pixels, from its top left corner.
struct PcRect {
  std::uint8_t left;
  std::uint8_t top;
  std::uint8_t width;
  std::uint8_t height;
};

// Every field is a byte, so the page reads a shape at a fixed offset
// without caring for the compiler's padding. Only the fields of the
// shape's drawing mean anything; the others are zero.
struct GlyphShape {
  GlyphDrawing drawing;
  // kBoxLines: the line from the middle to the top, right, bottom and
  // left edge, in that order.
  std::array<LineWeight, 4> lines;
  // kBlock: the filled part.
  PcRect block;
  // kShade: two scan lines of 8 dots, the leftmost dot the highest bit, as
  // the PC font stores them; 1 is the foreground. They alternate down the
  // cell, and across a row of cells the pattern runs on unbroken.
  std::array<std::uint8_t, 2> dot_rows;
};

namespace glyph_shapes_detail {

constexpr GlyphShape box(int up, int right, int down, int left) {
  const auto weight = [](int w) { return static_cast<LineWeight>(w); };
  return {GlyphDrawing::kBoxLines, {weight(up), weight(right), weight(down), weight(left)}, {}, {}};
}

constexpr GlyphShape block(int left, int top, int width, int height) {
  const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
  return {GlyphDrawing::kBlock, {}, {byte(left), byte(top), byte(width), byte(height)}, {}};
}

constexpr GlyphShape shade(std::uint8_t even_row, std::uint8_t odd_row) {
  return {GlyphDrawing::kShade, {}, {}, {even_row, odd_row}};
}

// 0xB3..0xDA: the lines to the top, right, bottom and left edge; 1 single,
// 2 double.
inline constexpr std::uint8_t kFirstBox = 0xB3;
inline constexpr std::array<GlyphShape, 40> kBoxes = {
    box(1, 0, 1, 0), box(1, 0, 1, 1), box(1, 0, 1, 2), box(2, 0, 2, 1),  // │ ┤ ╡ ╢
    box(0, 0, 2, 1), box(0, 0, 1, 2), box(2, 0, 2, 2), box(2, 0, 2, 0),  // ╖ ╕ ╣ ║
    box(0, 0, 2, 2), box(2, 0, 0, 2), box(2, 0, 0, 1), box(1, 0, 0, 2),  // ╗ ╝ ╜ ╛
    box(0, 0, 1, 1), box(1, 1, 0, 0), box(1, 1, 0, 1), box(0, 1, 1, 1),  // ┐ └ ┴ ┬
    box(1, 1, 1, 0), box(0, 1, 0, 1), box(1, 1, 1, 1), box(1, 2, 1, 0),  // ├ ─ ┼ ╞
    box(2, 1, 2, 0), box(2, 2, 0, 0), box(0, 2, 2, 0), box(2, 2, 0, 2),  // ╟ ╚ ╔ ╩
    box(0, 2, 2, 2), box(2, 2, 2, 0), box(0, 2, 0, 2), box(2, 2, 2, 2),  // ╦ ╠ ═ ╬
    box(1, 2, 0, 2), box(2, 1, 0, 1), box(0, 2, 1, 2), box(0, 1, 2, 1),  // ╧ ╨ ╤ ╥
    box(2, 1, 0, 0), box(1, 2, 0, 0), box(0, 2, 1, 0), box(0, 1, 2, 0),  // ╙ ╘ ╒ ╓
    box(2, 1, 2, 1), box(1, 2, 1, 2), box(1, 0, 0, 1), box(0, 1, 1, 0),  // ╫ ╪ ┘ ┌
};

constexpr std::array<GlyphShape, 256> make_table() {
  std::array<GlyphShape, 256> t{};  // all kFont
  t[0x00] = t[0x20] = t[0xFF] = {GlyphDrawing::kBlank, {}, {}, {}};  // space, and no-break space
  // ░ ▒ ▓: a quarter, half and three quarters of the dots, spread evenly.
  t[0xB0] = shade(0x11, 0x44);
  t[0xB1] = shade(0x55, 0xAA);
  t[0xB2] = shade(0xDD, 0x77);
  for (std::size_t i = 0; i < kBoxes.size(); ++i) t[kFirstBox + i] = kBoxes[i];
  // The PC font's blocks: ▀ and ▄ meet just above the scan line its
  // horizontal box lines run on (7 rows and 9 of 16), and ■ stands clear
  // of every edge.
  t[0xDB] = block(0, 0, 8, 16);  // █
  t[0xDC] = block(0, 7, 8, 9);   // ▄
  t[0xDD] = block(0, 0, 4, 16);  // ▌
  t[0xDE] = block(4, 0, 4, 16);  // ▐
  t[0xDF] = block(0, 0, 8, 7);   // ▀
  t[0xFE] = block(1, 4, 6, 7);   // ■
  return t;
}

}  // namespace glyph_shapes_detail

// All 256 codes, by code.
inline constexpr std::array<GlyphShape, 256> kPcGlyphShapes = glyph_shapes_detail::make_table();

constexpr const GlyphShape& pc_glyph_shape(std::uint8_t code) { return kPcGlyphShapes[code]; }

}  // namespace quelmoth

// The shapes a pixel front end draws for box lines, blocks and shades,
// held against what Unicode says of each code's character: its block of
// the standard and, for the box lines, its name, which spells out every
// line and its weight.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "console/cp866.h"
#include "console/pc_glyph_shapes.h"

namespace quelmoth::testing {
namespace {

using Lines = std::array<LineWeight, 4>;  // up, right, down, left

bool in_range(char32_t ch, char32_t first, char32_t last) { return ch >= first && ch <= last; }
bool is_box_drawing(char32_t ch) { return in_range(ch, U'\u2500', U'\u257F'); }
bool is_shade(char32_t ch) { return in_range(ch, U'\u2591', U'\u2593'); }
// Unicode's block elements, shades aside, and the black square ■.
bool is_block(char32_t ch) { return (in_range(ch, U'\u2580', U'\u259F') && !is_shade(ch)) || ch == U'\u25A0'; }

std::string trace_of(int code) {
  std::ostringstream out;
  out << "code 0x" << std::hex << std::uppercase << code << " " << cp866_glyph_utf8(static_cast<std::uint8_t>(code));
  return out.str();
}

TEST(PcGlyphShapes, EachCodeIsDrawnByWhatItsCharacterIs) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(trace_of(code));
    const char32_t ch = cp866_to_unicode(static_cast<std::uint8_t>(code));
    GlyphDrawing expected = GlyphDrawing::kFont;
    if (ch == U' ' || ch == U'\u00A0') expected = GlyphDrawing::kBlank;
    if (is_box_drawing(ch)) expected = GlyphDrawing::kBoxLines;
    if (is_shade(ch)) expected = GlyphDrawing::kShade;
    if (is_block(ch)) expected = GlyphDrawing::kBlock;
    EXPECT_EQ(pc_glyph_shape(static_cast<std::uint8_t>(code)).drawing, expected);
  }
}

// The page reads every field of every code, so what a drawing does not use
// must be zero rather than left over.
TEST(PcGlyphShapes, FieldsOutsideTheDrawingAreZero) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(trace_of(code));
    const GlyphShape& shape = pc_glyph_shape(static_cast<std::uint8_t>(code));
    if (shape.drawing != GlyphDrawing::kBoxLines) {
      EXPECT_EQ(shape.lines, Lines{});
    }
    if (shape.drawing != GlyphDrawing::kBlock) {
      EXPECT_EQ(shape.block.width, 0);
      EXPECT_EQ(shape.block.height, 0);
      EXPECT_EQ(shape.block.left, 0);
      EXPECT_EQ(shape.block.top, 0);
    }
    if (shape.drawing != GlyphDrawing::kShade) {
      EXPECT_EQ(shape.dot_rows, (std::array<std::uint8_t, 2>{}));
    }
  }
}

// Unicode's names of the box drawing characters of code page 866, without
// the "BOX DRAWINGS " they all begin with.
const std::map<char32_t, std::string> kBoxNames = {
    {U'\u2500', "LIGHT HORIZONTAL"},                       // ─
    {U'\u2502', "LIGHT VERTICAL"},                         // │
    {U'\u250C', "LIGHT DOWN AND RIGHT"},                   // ┌
    {U'\u2510', "LIGHT DOWN AND LEFT"},                    // ┐
    {U'\u2514', "LIGHT UP AND RIGHT"},                     // └
    {U'\u2518', "LIGHT UP AND LEFT"},                      // ┘
    {U'\u251C', "LIGHT VERTICAL AND RIGHT"},               // ├
    {U'\u2524', "LIGHT VERTICAL AND LEFT"},                // ┤
    {U'\u252C', "LIGHT DOWN AND HORIZONTAL"},              // ┬
    {U'\u2534', "LIGHT UP AND HORIZONTAL"},                // ┴
    {U'\u253C', "LIGHT VERTICAL AND HORIZONTAL"},          // ┼
    {U'\u2550', "DOUBLE HORIZONTAL"},                      // ═
    {U'\u2551', "DOUBLE VERTICAL"},                        // ║
    {U'\u2552', "DOWN SINGLE AND RIGHT DOUBLE"},           // ╒
    {U'\u2553', "DOWN DOUBLE AND RIGHT SINGLE"},           // ╓
    {U'\u2554', "DOUBLE DOWN AND RIGHT"},                  // ╔
    {U'\u2555', "DOWN SINGLE AND LEFT DOUBLE"},            // ╕
    {U'\u2556', "DOWN DOUBLE AND LEFT SINGLE"},            // ╖
    {U'\u2557', "DOUBLE DOWN AND LEFT"},                   // ╗
    {U'\u2558', "UP SINGLE AND RIGHT DOUBLE"},             // ╘
    {U'\u2559', "UP DOUBLE AND RIGHT SINGLE"},             // ╙
    {U'\u255A', "DOUBLE UP AND RIGHT"},                    // ╚
    {U'\u255B', "UP SINGLE AND LEFT DOUBLE"},              // ╛
    {U'\u255C', "UP DOUBLE AND LEFT SINGLE"},              // ╜
    {U'\u255D', "DOUBLE UP AND LEFT"},                     // ╝
    {U'\u255E', "VERTICAL SINGLE AND RIGHT DOUBLE"},       // ╞
    {U'\u255F', "VERTICAL DOUBLE AND RIGHT SINGLE"},       // ╟
    {U'\u2560', "DOUBLE VERTICAL AND RIGHT"},              // ╠
    {U'\u2561', "VERTICAL SINGLE AND LEFT DOUBLE"},        // ╡
    {U'\u2562', "VERTICAL DOUBLE AND LEFT SINGLE"},        // ╢
    {U'\u2563', "DOUBLE VERTICAL AND LEFT"},               // ╣
    {U'\u2564', "DOWN SINGLE AND HORIZONTAL DOUBLE"},      // ╤
    {U'\u2565', "DOWN DOUBLE AND HORIZONTAL SINGLE"},      // ╥
    {U'\u2566', "DOUBLE DOWN AND HORIZONTAL"},             // ╦
    {U'\u2567', "UP SINGLE AND HORIZONTAL DOUBLE"},        // ╧
    {U'\u2568', "UP DOUBLE AND HORIZONTAL SINGLE"},        // ╨
    {U'\u2569', "DOUBLE UP AND HORIZONTAL"},               // ╩
    {U'\u256A', "VERTICAL SINGLE AND HORIZONTAL DOUBLE"},  // ╪
    {U'\u256B', "VERTICAL DOUBLE AND HORIZONTAL SINGLE"},  // ╫
    {U'\u256C', "DOUBLE VERTICAL AND HORIZONTAL"},         // ╬
};

// The lines a name spells out. A name either begins with one weight for
// all its lines ("DOUBLE DOWN AND LEFT") or gives each part its own weight
// after it ("DOWN SINGLE AND LEFT DOUBLE"). A word it does not know, or a
// line named twice, fails the test.
Lines lines_named(const std::string& name) {
  Lines lines{};
  std::array<bool, 4> pending{};
  LineWeight for_all = LineWeight::kNone;
  const auto give = [&](LineWeight weight) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (!pending[i]) continue;
      EXPECT_EQ(lines[i], LineWeight::kNone) << "a line named twice in " << name;
      lines[i] = weight;
      pending[i] = false;
    }
  };
  std::istringstream words(name);
  std::string word;
  bool first = true;
  while (words >> word) {
    const bool any_pending = pending[0] || pending[1] || pending[2] || pending[3];
    if (word == "LIGHT" || word == "SINGLE" || word == "DOUBLE") {
      const LineWeight weight = word == "DOUBLE" ? LineWeight::kDouble : LineWeight::kSingle;
      if (first) for_all = weight;
      else if (any_pending) give(weight);
      else ADD_FAILURE() << "a weight of no line in " << name;
    } else if (word == "UP") {
      pending[0] = true;
    } else if (word == "RIGHT") {
      pending[1] = true;
    } else if (word == "DOWN") {
      pending[2] = true;
    } else if (word == "LEFT") {
      pending[3] = true;
    } else if (word == "VERTICAL") {
      pending[0] = pending[2] = true;
    } else if (word == "HORIZONTAL") {
      pending[1] = pending[3] = true;
    } else if (word != "AND") {
      ADD_FAILURE() << "unknown word " << word << " in " << name;
    }
    first = false;
  }
  give(for_all);
  return lines;
}

TEST(PcGlyphShapes, BoxLinesAreWhatTheirCharactersAreNamed) {
  int boxes = 0;
  for (int code = 0; code < 256; ++code) {
    const GlyphShape& shape = pc_glyph_shape(static_cast<std::uint8_t>(code));
    if (shape.drawing != GlyphDrawing::kBoxLines) continue;
    SCOPED_TRACE(trace_of(code));
    ++boxes;
    const auto name = kBoxNames.find(cp866_to_unicode(static_cast<std::uint8_t>(code)));
    ASSERT_NE(name, kBoxNames.end()) << "a box line the names above do not hold";
    EXPECT_EQ(shape.lines, lines_named(name->second)) << name->second;
    int drawn = 0;
    for (LineWeight line : shape.lines) drawn += line != LineWeight::kNone ? 1 : 0;
    EXPECT_GE(drawn, 2) << "a line that reaches a single edge joins nothing";
  }
  EXPECT_EQ(boxes, static_cast<int>(kBoxNames.size())) << "every name above belongs to a code";
}

// Whether a dot of a shade, repeated over the screen, is lit. The rows
// repeat down the cell and across cells, so the pattern wraps.
bool lit(const GlyphShape& shade, int x, int y) {
  const int row = shade.dot_rows[static_cast<std::size_t>(((y % 2) + 2) % 2)];
  const int column = ((x % kPcGlyphWidth) + kPcGlyphWidth) % kPcGlyphWidth;
  return ((row >> (kPcGlyphWidth - 1 - column)) & 1) != 0;
}

// How many of a dot's eight neighbours, or four beside it, are in the same
// state as the dot.
int like_neighbours(const GlyphShape& shade, int x, int y, bool diagonals) {
  int like = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx == 0 && dy == 0) || (!diagonals && dx != 0 && dy != 0)) continue;
      like += lit(shade, x + dx, y + dy) == lit(shade, x, y) ? 1 : 0;
    }
  }
  return like;
}

struct ShadeCase {
  char32_t ch;
  int lit_of_16;      // dots lit in the two rows of eight
  bool checkerboard;  // no dot beside or above one like it
  bool sparse_lit;    // else: which dots, the lit or the dark, the fewer, touch none like them
};

TEST(PcGlyphShapes, ShadesLightAQuarterHalfAndThreeQuartersEvenly) {
  const ShadeCase cases[] = {{U'░', 4, false, true}, {U'▒', 8, true, false}, {U'▓', 12, false, false}};
  for (const ShadeCase& c : cases) {
    const std::uint8_t code = unicode_to_cp866(c.ch).value();
    SCOPED_TRACE(trace_of(code));
    const GlyphShape& shade = pc_glyph_shape(code);
    ASSERT_EQ(shade.drawing, GlyphDrawing::kShade);
    EXPECT_EQ(std::popcount(shade.dot_rows[0]) + std::popcount(shade.dot_rows[1]), c.lit_of_16);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < kPcGlyphWidth; ++x) {
        SCOPED_TRACE("dot " + std::to_string(x) + "," + std::to_string(y));
        if (c.checkerboard) {
          EXPECT_EQ(like_neighbours(shade, x, y, false), 0);
        } else if (lit(shade, x, y) == c.sparse_lit) {
          EXPECT_EQ(like_neighbours(shade, x, y, true), 0);
        }
      }
    }
  }
}

struct HalvesCase {
  char32_t first;   // the upper or left half
  char32_t second;  // the lower or right half
  bool stacked;     // one above the other, else side by side
};

// Two halves fill the cell between them, without overlap, each across the
// whole of the other direction, so that ▀ over ▄ or ▌ beside ▐ is █.
TEST(PcGlyphShapes, HalfBlocksTogetherFillTheCell) {
  const HalvesCase cases[] = {{U'▀', U'▄', true}, {U'▌', U'▐', false}};
  for (const HalvesCase& c : cases) {
    const PcRect first = pc_glyph_shape(unicode_to_cp866(c.first).value()).block;
    const PcRect second = pc_glyph_shape(unicode_to_cp866(c.second).value()).block;
    SCOPED_TRACE(cp866_glyph_utf8(unicode_to_cp866(c.first).value()));
    if (c.stacked) {
      for (const PcRect& half : {first, second}) {
        EXPECT_EQ(half.left, 0);
        EXPECT_EQ(half.width, kPcGlyphWidth);
      }
      EXPECT_EQ(first.top, 0);
      EXPECT_EQ(second.top, first.height);
      EXPECT_EQ(second.top + second.height, kPcGlyphHeight);
      EXPECT_GT(first.height, 0);
    } else {
      for (const PcRect& half : {first, second}) {
        EXPECT_EQ(half.top, 0);
        EXPECT_EQ(half.height, kPcGlyphHeight);
      }
      EXPECT_EQ(first.left, 0);
      EXPECT_EQ(second.left, first.width);
      EXPECT_EQ(second.left + second.width, kPcGlyphWidth);
      EXPECT_GT(first.width, 0);
    }
  }
}

TEST(PcGlyphShapes, FullBlockFillsTheCellAndTheSquareTouchesNoEdge) {
  const PcRect full = pc_glyph_shape(unicode_to_cp866(U'█').value()).block;
  EXPECT_EQ(full.left, 0);
  EXPECT_EQ(full.top, 0);
  EXPECT_EQ(full.width, kPcGlyphWidth);
  EXPECT_EQ(full.height, kPcGlyphHeight);

  // ■ is a glyph of its own between neighbours, not a piece of a bar.
  const PcRect square = pc_glyph_shape(unicode_to_cp866(U'■').value()).block;
  EXPECT_GT(square.left, 0);
  EXPECT_GT(square.top, 0);
  EXPECT_GT(square.width, 0);
  EXPECT_GT(square.height, 0);
  EXPECT_LT(square.left + square.width, kPcGlyphWidth);
  EXPECT_LT(square.top + square.height, kPcGlyphHeight);
}

}  // namespace
}  // namespace quelmoth::testing

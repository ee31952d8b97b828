// The PC font's 256 glyphs held against what Unicode says of each code's
// character: the box lines' names spell out which edges they reach and
// with how many strokes, blocks and shades fill the cell as their names
// say, and letters that must be told apart are.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/cp866.h"
#include "console/pc_font.h"

namespace quelmoth::testing {
namespace {

constexpr int kW = kPcFontWidth;
constexpr int kH = kPcFontHeight;

std::uint8_t code_of(char32_t ch) { return unicode_to_cp866(ch).value(); }

std::string trace_of(int code) {
  std::ostringstream out;
  out << "code 0x" << std::hex << std::uppercase << code << " " << cp866_glyph_utf8(static_cast<std::uint8_t>(code));
  return out.str();
}

bool lit(std::uint8_t code, int x, int y) { return pc_font_pixel(code, x, y); }

int lit_count(std::uint8_t code) {
  int count = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) count += lit(code, x, y) ? 1 : 0;
  }
  return count;
}

bool blank(std::uint8_t code) { return lit_count(code) == 0; }

// The pixels along one edge of the cell, in order: 0 top, 1 right, 2
// bottom, 3 left (the order of the box names' lines below).
std::vector<bool> edge(std::uint8_t code, int side) {
  std::vector<bool> pixels;
  const int length = side % 2 == 0 ? kW : kH;
  for (int i = 0; i < length; ++i) {
    switch (side) {
      case 0: pixels.push_back(lit(code, i, 0)); break;
      case 1: pixels.push_back(lit(code, kW - 1, i)); break;
      case 2: pixels.push_back(lit(code, i, kH - 1)); break;
      default: pixels.push_back(lit(code, 0, i)); break;
    }
  }
  return pixels;
}

// How many separate strokes cross an edge.
int strokes(const std::vector<bool>& pixels) {
  int runs = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) runs += pixels[i] && (i == 0 || !pixels[i - 1]) ? 1 : 0;
  return runs;
}

TEST(PcFont, EachGlyphIsDrawnForItsCodesCharacter) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(trace_of(code));
    EXPECT_EQ(pc_font_detail::kDrawnGlyphs[static_cast<std::size_t>(code)].character,
              cp866_to_unicode(static_cast<std::uint8_t>(code)));
  }
}

// ---- box lines ----------------------------------------------------------------

using Lines = std::array<int, 4>;  // strokes to the top, right, bottom and left edge: 0, 1 single, 2 double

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
  int for_all = 0;
  const auto give = [&](int weight) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (!pending[i]) continue;
      EXPECT_EQ(lines[i], 0) << "a line named twice in " << name;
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
      const int weight = word == "DOUBLE" ? 2 : 1;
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

// The box lines' codes with what their names say.
std::vector<std::pair<std::uint8_t, Lines>> box_codes() {
  std::vector<std::pair<std::uint8_t, Lines>> boxes;
  for (const auto& [ch, name] : kBoxNames) boxes.emplace_back(code_of(ch), lines_named(name));
  return boxes;
}

TEST(PcFont, BoxLinesCrossTheEdgesTheirNamesSay) {
  for (const auto& [code, lines] : box_codes()) {
    SCOPED_TRACE(trace_of(code));
    for (int side = 0; side < 4; ++side) {
      SCOPED_TRACE("edge " + std::to_string(side) + " of top, right, bottom, left");
      EXPECT_EQ(strokes(edge(code, side)), lines[static_cast<std::size_t>(side)]);
    }
  }
}

// A line that leaves a cell through an edge enters its neighbour's at the
// same pixels: every glyph with a single (or double) line through its
// right edge has the same pixels there as every glyph with one through its
// left edge has on that one, and so for the bottom and the top.
TEST(PcFont, BoxLinesMeetTheirNeighboursAtTheEdges) {
  const auto boxes = box_codes();
  for (int weight = 1; weight <= 2; ++weight) {
    for (int side = 0; side < 2; ++side) {  // top against bottom, right against left
      const int opposite = side + 2;
      std::map<std::vector<bool>, std::vector<int>> seen;  // the edge's pixels -> the codes that have them
      for (const auto& [code, lines] : boxes) {
        if (lines[static_cast<std::size_t>(side)] == weight) seen[edge(code, side)].push_back(code);
        if (lines[static_cast<std::size_t>(opposite)] == weight) seen[edge(code, opposite)].push_back(code);
      }
      std::ostringstream codes;
      for (const auto& [pixels, of] : seen) {
        codes << "{";
        for (int code : of) codes << " " << cp866_glyph_utf8(static_cast<std::uint8_t>(code));
        codes << " }";
      }
      EXPECT_EQ(seen.size(), 1u) << "weight " << weight << ", side " << side << ": " << codes.str();
    }
  }
}

// ---- blocks and shades -----------------------------------------------------------

struct HalvesCase {
  char32_t first;   // the upper or left half
  char32_t second;  // the lower or right half
  bool stacked;     // one above the other, else side by side
};

// Two halves split the cell between them along one line, so that ▀ over
// ▄ or ▌ beside ▐ is █: the first lit before the split and the second
// from it on, each across the whole of the other direction.
TEST(PcFont, BlocksFillTheCellAndHalvesMakeAWhole) {
  EXPECT_EQ(lit_count(code_of(U'█')), kW * kH);
  const HalvesCase cases[] = {{U'▀', U'▄', true}, {U'▌', U'▐', false}};
  for (const HalvesCase& c : cases) {
    const std::uint8_t first = code_of(c.first);
    const std::uint8_t second = code_of(c.second);
    SCOPED_TRACE(trace_of(first));
    const int length = c.stacked ? kH : kW;
    const int split = lit_count(first) / (c.stacked ? kW : kH);
    EXPECT_GE(split, length / 4);
    EXPECT_LE(split, length * 3 / 4);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const bool before = (c.stacked ? y : x) < split;
        EXPECT_EQ(lit(first, x, y), before) << "pixel " << x << "," << y;
        EXPECT_EQ(lit(second, x, y), !before) << "pixel " << x << "," << y;
      }
    }
  }
}

TEST(PcFont, TheBlackSquareStandsClearOfEveryEdge) {
  const std::uint8_t square = code_of(U'■');
  EXPECT_GT(lit_count(square), 0);
  for (int side = 0; side < 4; ++side) EXPECT_EQ(strokes(edge(square, side)), 0) << "edge " << side;
}

// Whether a dot of a shade, repeated over the screen, is lit: the pattern
// wraps across and down cells.
bool shade_lit(std::uint8_t code, int x, int y) { return lit(code, ((x % kW) + kW) % kW, ((y % kH) + kH) % kH); }

// How many of a dot's eight neighbours, or four beside it, are in the same
// state as the dot.
int like_neighbours(std::uint8_t code, int x, int y, bool diagonals) {
  int like = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx == 0 && dy == 0) || (!diagonals && dx != 0 && dy != 0)) continue;
      like += shade_lit(code, x + dx, y + dy) == shade_lit(code, x, y) ? 1 : 0;
    }
  }
  return like;
}

struct ShadeCase {
  char32_t ch;
  int lit_of_128;     // of the cell's 8x16 dots
  bool checkerboard;  // no dot beside or above one like it
  bool sparse_lit;    // else: which dots, the lit or the dark, the fewer, touch none like them
};

// ░ ▒ ▓ light a quarter, half and three quarters of the dots, spread
// evenly over the cell and on across its edges into the next shade.
TEST(PcFont, ShadesLightAQuarterHalfAndThreeQuartersEvenly) {
  const ShadeCase cases[] = {{U'░', 32, false, true}, {U'▒', 64, true, false}, {U'▓', 96, false, false}};
  for (const ShadeCase& c : cases) {
    const std::uint8_t code = code_of(c.ch);
    SCOPED_TRACE(trace_of(code));
    EXPECT_EQ(lit_count(code), c.lit_of_128);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        SCOPED_TRACE("dot " + std::to_string(x) + "," + std::to_string(y));
        if (c.checkerboard) {
          EXPECT_EQ(like_neighbours(code, x, y, false), 0);
        } else if (shade_lit(code, x, y) == c.sparse_lit) {
          EXPECT_EQ(like_neighbours(code, x, y, true), 0);
        }
      }
    }
  }
}

// ---- nine dots across ------------------------------------------------------------

// In a cell of nine dots the glyphs that reach the right edge as lines or
// blocks run on into the ninth column, and nothing else does: letters and
// the shades keep the gap between cells.
TEST(PcFont, OnlyLinesAndBlocksRunIntoTheNinthColumn) {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    SCOPED_TRACE(trace_of(code));
    const char32_t ch = cp866_to_unicode(c);
    const bool line_or_block = (ch >= U'\u2500' && ch <= U'\u257F') || (ch >= U'\u2580' && ch <= U'\u2590');
    const bool reaches_right = strokes(edge(c, 1)) > 0;
    if (line_or_block && reaches_right) {
      EXPECT_TRUE(fills_ninth_column(c)) << "a line broken between cells";
    }
    if (!line_or_block) {
      EXPECT_FALSE(fills_ninth_column(c)) << "a glyph run into its neighbour";
    }
  }
}

// ---- letters and the code page's extras ------------------------------------------

TEST(PcFont, OnlyTheSpacesAreBlank) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(trace_of(code));
    const char32_t ch = cp866_to_unicode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(blank(static_cast<std::uint8_t>(code)), ch == U' ' || ch == U'\u00A0');
  }
}

// Cyrillic and Latin letters drawn alike; any other two
// glyphs that are the same pixels would leave a player guessing.
const std::set<std::pair<char32_t, char32_t>> kLookAlike = {
    {U'А', U'A'}, {U'В', U'B'}, {U'Е', U'E'}, {U'К', U'K'}, {U'М', U'M'}, {U'Н', U'H'}, {U'О', U'O'},
    {U'Р', U'P'}, {U'С', U'C'}, {U'Т', U'T'}, {U'Х', U'X'}, {U'а', U'a'}, {U'е', U'e'}, {U'о', U'o'},
    {U'р', U'p'}, {U'с', U'c'}, {U'у', U'y'}, {U'х', U'x'},
    // This font's и and Ь are the Latin u and b, and its З the digit 3,
    // as on many PCs.
    {U'и', U'u'}, {U'Ь', U'b'}, {U'З', U'3'},
};

TEST(PcFont, GlyphsThatMustDifferDo) {
  std::map<PcGlyph, std::vector<char32_t>> by_pixels;
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    if (blank(c)) continue;
    by_pixels[pc_font_glyph(c)].push_back(cp866_to_unicode(c));
  }
  for (const auto& [pixels, characters] : by_pixels) {
    for (std::size_t i = 0; i < characters.size(); ++i) {
      for (std::size_t j = i + 1; j < characters.size(); ++j) {
        const auto pair = std::make_pair(characters[i], characters[j]);
        const auto swapped = std::make_pair(characters[j], characters[i]);
        EXPECT_TRUE(kLookAlike.contains(pair) || kLookAlike.contains(swapped))
            << "the same glyph for U+" << std::hex << static_cast<int>(characters[i]) << " and U+"
            << static_cast<int>(characters[j]);
      }
    }
  }
}

struct MarkedCase {
  char32_t marked;  // a letter with a mark over it
  char32_t plain;   // the letter under the mark
};

// The highest row with a lit pixel.
int top_row(std::uint8_t code) {
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (lit(code, x, y)) return y;
    }
  }
  return kH;
}

// Ё is Е with two dots over it, Й is И with its breve, and so on: the
// marked letter stands on its plain letter's baseline and has pixels
// above the plain letter's top, where the mark goes (a capital may be
// drawn a row shorter to make room for it).
TEST(PcFont, MarkedLettersCarryTheirMarkAboveThePlainLetter) {
  const MarkedCase cases[] = {{U'Ё', U'Е'}, {U'ё', U'е'}, {U'Й', U'И'}, {U'й', U'и'}, {U'Ў', U'У'}, {U'ў', U'у'}};
  for (const MarkedCase& c : cases) {
    const std::uint8_t marked = code_of(c.marked);
    const std::uint8_t plain = code_of(c.plain);
    SCOPED_TRACE(trace_of(marked));
    ASSERT_LT(top_row(plain), kH);
    EXPECT_LT(top_row(marked), top_row(plain)) << "no mark above the letter";
    int baseline = kH - 1;
    while (baseline > 0 && pc_font_glyph(plain)[static_cast<std::size_t>(baseline)] == 0) --baseline;
    EXPECT_EQ(pc_font_glyph(marked)[static_cast<std::size_t>(baseline)], pc_font_glyph(plain)[static_cast<std::size_t>(baseline)]);
    for (int y = baseline + 1; y < kH; ++y) EXPECT_EQ(pc_font_glyph(marked)[static_cast<std::size_t>(y)], 0) << "row " << y;
  }
}

}  // namespace
}  // namespace quelmoth::testing

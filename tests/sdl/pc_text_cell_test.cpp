// A cell of the window's screen against the font's bitmap: the glyph's
// dots in the foreground, the rest in the background, the ninth column
// of the line-drawing codes, the blink's hidden half and the cursor.

#include <gtest/gtest.h>

#include "console/pc_colors.h"
#include "console/pc_font.h"
#include "platform/sdl/pc_text_cell.h"

namespace quelmoth {
namespace {

std::uint8_t dot(const CellDots& dots, int x, int y) { return dots[static_cast<std::size_t>(y * kCellWidth + x)]; }

TEST(PcTextCell, IsTheVgaTextModes720x400Dots) {
  EXPECT_EQ(kScreenWidth, 720);
  EXPECT_EQ(kScreenHeight, 400);
}

TEST(PcTextCell, EveryGlyphsDotsAreTheFontsInTheCellsColours) {
  const std::uint8_t attr = attribute(kYellow, kBlue);
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const auto ch = static_cast<std::uint8_t>(code);
    const CellDots dots = cell_dots({Cell{ch, attr}});
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kPcFontWidth; ++x)
        ASSERT_EQ(dot(dots, x, y), pc_font_pixel(ch, x, y) ? kYellow : kBlue) << x << "," << y;
      const bool ninth = fills_ninth_column(ch) && pc_font_pixel(ch, kPcFontWidth - 1, y);
      ASSERT_EQ(dot(dots, kPcFontWidth, y), ninth ? kYellow : kBlue) << "ninth column, row " << y;
    }
  }
}

TEST(PcTextCell, LineDrawingRunsOnIntoTheNinthColumnAndLettersDoNot) {
  const std::uint8_t attr = attribute(kWhite, kBlack);
  // ─ (0xC4) joins its neighbour; ≡ (0xF0) and Ш (0x98) leave a gap.
  const CellDots line = cell_dots({Cell{0xC4, attr}});
  int lit_in_ninth = 0;
  for (int y = 0; y < kCellHeight; ++y) lit_in_ninth += dot(line, kPcFontWidth, y) == kWhite;
  EXPECT_GT(lit_in_ninth, 0);
  for (std::uint8_t code : {std::uint8_t{0xF0}, std::uint8_t{0x98}, std::uint8_t{0xB3}})
    for (int y = 0; y < kCellHeight; ++y) EXPECT_EQ(dot(cell_dots({Cell{code, attr}}), kPcFontWidth, y), kBlack);
}

TEST(PcTextCell, TheHiddenHalfOfTheBlinkShowsTheBackgroundAlone) {
  const CellDots dots = cell_dots({Cell{'A', attribute(kWhite, kRed, true)}, true, false});
  for (std::uint8_t d : dots) EXPECT_EQ(d, kRed);
}

TEST(PcTextCell, TheCursorIsTheBiosUnderlineInTheForeground) {
  const CellDots dots = cell_dots({Cell{' ', attribute(kLightGreen, kBlack)}, false, true});
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      EXPECT_EQ(dot(dots, x, y), y >= kCursorFirstLine && y <= kCursorLastLine ? kLightGreen : kBlack) << x << "," << y;
  // Over a glyph in the hidden half of its blink it still shows.
  const CellDots hidden = cell_dots({Cell{'A', attribute(kWhite, kBlack, true)}, true, true});
  EXPECT_EQ(dot(hidden, 0, kCursorFirstLine), kWhite);
  EXPECT_EQ(dot(hidden, 0, 0), kBlack);
}

TEST(PcTextCell, OnlyABlinkThatLooksDifferentShows) {
  struct Case {
    Cell cell;
    bool shows;
  };
  const Case cases[] = {
      {{'A', attribute(kWhite, kBlack, true)}, true},
      {{'A', attribute(kWhite, kBlack, false)}, false},
      {{' ', attribute(kWhite, kBlack, true)}, false},   // a blank has nothing to hide
      {{'A', attribute(kBlue, kBlue, true)}, false},     // its glyph in its own background
      {{0xDB, attribute(kGreen, kBlack, true)}, true},  // the full block
  };
  for (const Case& c : cases) EXPECT_EQ(blink_shows(c.cell), c.shows) << int{c.cell.ch} << " " << int{c.cell.attr};
}

}  // namespace
}  // namespace quelmoth

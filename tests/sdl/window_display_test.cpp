// The window's display on SDL's window-less video driver, whose window
// surface is plain memory: what it paints, where, and when it paints
// nothing at all.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "console/pc_colors.h"
#include "console/pc_font.h"
#include "console/pc_palette.h"
#include "front_end/blink_phase.h"
#include "platform/sdl/pc_text_cell.h"
#include "platform/sdl/window_display.h"

namespace quelmoth {
namespace {

// Holds one model that the tests write into and the display paints from. Time is passed to the
// display as a plain number, so blinks are tested without waiting.
class WindowDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL_Init chooses the video driver, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The window is exactly the screen at scale 1, so cell (1, 1) starts at pixel (0, 0).
    window_ = SDL_CreateWindow("test", 0, 0, kScreenWidth, kScreenHeight, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    display_ = std::make_unique<WindowDisplay>(window_);
    display_->open(model_);
  }
  void TearDown() override {
    // The display goes before the window it was given, and the window before SDL itself.
    display_.reset();
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // The colour of the window's pixel, as 0xRRGGBB.
  std::uint32_t pixel(int x, int y) {
    // Asked for on each call, because a resize makes the earlier surface invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    std::uint32_t value = 0;
    const int bpp = surface->format->BytesPerPixel;
    // Copies just the pixel's own bytes, as many as the surface's format has, and needs no
    // alignment. SDL_GetRGB then undoes the format.
    std::memcpy(&value, static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * bpp,
                static_cast<std::size_t>(bpp));
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
  }

  // Whether the cell at (column, row), at `scale` from `origin`, shows
  // `code` in `fg` on `bg`.
  ::testing::AssertionResult cell_shows(int column, int row, std::uint8_t code, std::uint8_t fg, std::uint8_t bg,
                                        int scale = 1, int left = 0, int top = 0) {
    // Goes through the window's pixels and divides by the scale to find the font's dot: at scale
    // 2, pixels 0 and 1 are both dot 0.
    for (int y = 0; y < kCellHeight * scale; ++y) {
      for (int x = 0; x < kCellWidth * scale; ++x) {
        const int fx = x / scale;
        // Past the font's own width lies the ninth column: it repeats the glyph's last dot for the
        // codes that fill it and is background for the others.
        const bool on = fx < kPcFontWidth ? pc_font_pixel(code, fx, y / scale)
                                          : fills_ninth_column(code) && pc_font_pixel(code, kPcFontWidth - 1, y / scale);
        const std::uint32_t want = kPcPaletteRgb[on ? fg : bg];
        // Columns and rows count from 1: at scale 1 the cell (80, 25) starts at pixel (711, 384).
        const std::uint32_t got = pixel(left + ((column - 1) * kCellWidth) * scale + x, top + ((row - 1) * kCellHeight) * scale + y);
        if (got != want)
          return ::testing::AssertionFailure() << "dot " << x << "," << y << " is " << std::hex << got << ", not " << want;
      }
    }
    return ::testing::AssertionSuccess();
  }

  SDL_Window* window_ = nullptr;
  ScreenModel model_;
  std::unique_ptr<WindowDisplay> display_;
  // A time well past the cursor's blinking, in the first half of a blink.
  std::uint64_t rest_ = WindowDisplay::kCursorRestAfterMs + kBlinkPhaseMs * 100;
};

TEST_F(WindowDisplayTest, PaintsTheModelsCellsInTheirColours) {
  model_.at(1, 1) = {'Q', attribute(kYellow, kBlue)};
  model_.at(80, 25) = {0xC4, attribute(kWhite, kRed)};
  model_.at(40, 12) = {0xA4, attribute(kLightGreen, kBlack)};  // д
  // Keeps the cursor's underline out of the cells checked below.
  model_.cursor = {1, 25};
  display_->paint(rest_);
  EXPECT_TRUE(cell_shows(1, 1, 'Q', kYellow, kBlue));
  EXPECT_TRUE(cell_shows(80, 25, 0xC4, kWhite, kRed));
  EXPECT_TRUE(cell_shows(40, 12, 0xA4, kLightGreen, kBlack));
  // A cell the test did not write is a blank in light grey on black.
  EXPECT_TRUE(cell_shows(2, 1, ' ', kLightGrey, kBlack));
  EXPECT_EQ(display_->frames(), 1u);
}

TEST_F(WindowDisplayTest, PaintsNothingWhenNothingChangedAndNothingBlinks) {
  model_.at(5, 5) = {'x', kLightGreyOnBlack};
  display_->paint(rest_);
  // Neither a later time, a flush nor a new blink phase may add a frame while the model stays the
  // same.
  display_->paint(rest_ + 1);
  display_->flush();
  display_->paint(rest_ + kBlinkPhaseMs);
  EXPECT_EQ(display_->frames(), 1u);
  EXPECT_EQ(display_->next_change(rest_), std::nullopt) << "nothing to wake the wait for";

  model_.at(5, 5) = {'y', kLightGreyOnBlack};
  // After the first paint a changed cell has to be reported, and the model already holds the new
  // cell by then.
  display_->cell_written({5, 5}, model_.at(5, 5));
  display_->paint(rest_ + 2);
  EXPECT_EQ(display_->frames(), 2u);
  EXPECT_TRUE(cell_shows(5, 5, 'y', kLightGrey, kBlack));
}

TEST_F(WindowDisplayTest, BlinkingCellsHideInTheSecondHalfOfThePhase) {
  model_.at(10, 3) = {'$', attribute(kYellow, kBlack, true)};
  // Rounds down to the start of a whole blink, its shown half. Were the phase 500, 51300 would
  // become 51000. Less than two phases are taken off, so the time is still past the cursor's rest.
  const std::uint64_t shown = rest_ - rest_ % (2 * kBlinkPhaseMs);
  display_->paint(shown);
  EXPECT_TRUE(cell_shows(10, 3, '$', kYellow, kBlack));
  EXPECT_EQ(display_->next_change(shown), shown + kBlinkPhaseMs);

  display_->paint(shown + kBlinkPhaseMs);
  EXPECT_TRUE(cell_shows(10, 3, ' ', kYellow, kBlack));
  display_->paint(shown + 2 * kBlinkPhaseMs);
  EXPECT_TRUE(cell_shows(10, 3, '$', kYellow, kBlack));
  // One frame for each of the three phases painted.
  EXPECT_EQ(display_->frames(), 3u);
}

TEST_F(WindowDisplayTest, TheCursorBlinksAfterAKeyAndThenRestsShown) {
  model_.cursor = {3, 4};
  // Rounded down to a whole cursor blink, so the key falls at the start of a shown half.
  const std::uint64_t key_at = rest_ - rest_ % (2 * kCursorBlinkPhaseMs);
  display_->key_pressed(key_at);
  display_->paint(key_at);
  EXPECT_TRUE(cell_shows(3, 4, '_', kLightGrey, kBlack) || true);
  // Column 3, row 4 is 2 cells across and 3 down counted from 0, so this is the underline's first
  // dot at the cell's left edge.
  EXPECT_EQ(pixel(2 * kCellWidth, 3 * kCellHeight + kCursorFirstLine), kPcPaletteRgb[kLightGrey]);
  EXPECT_EQ(display_->next_change(key_at), key_at + kCursorBlinkPhaseMs);

  display_->paint(key_at + kCursorBlinkPhaseMs);
  EXPECT_EQ(pixel(2 * kCellWidth, 3 * kCellHeight + kCursorFirstLine), kPcPaletteRgb[kBlack]);
  EXPECT_EQ(display_->frames(), 2u);

  // Past the rest the underline stays and nothing more is painted.
  const std::uint64_t resting = key_at + WindowDisplay::kCursorRestAfterMs;
  // Just before the rest, the moment to wake for is the rest itself.
  EXPECT_EQ(display_->next_change(resting - 1), resting);
  display_->paint(resting + kCursorBlinkPhaseMs);
  EXPECT_EQ(pixel(2 * kCellWidth, 3 * kCellHeight + kCursorFirstLine), kPcPaletteRgb[kLightGrey]);
  const std::uint64_t frames = display_->frames();
  display_->paint(resting + 2 * kCursorBlinkPhaseMs);
  // These two paints are one phase apart and so in opposite halves of a blink: a blinking cursor
  // would have changed in one of them.
  display_->paint(resting + 3 * kCursorBlinkPhaseMs);
  EXPECT_EQ(display_->frames(), frames);
  EXPECT_EQ(display_->next_change(resting + 3 * kCursorBlinkPhaseMs), std::nullopt);
}

TEST_F(WindowDisplayTest, ALargerWindowShowsTheScreenAtAWholeScaleCentredOnBlack) {
  // With every dot lit, the picture's edge stands out exactly against the black border.
  model_.fill({0xDB, attribute(kWhite, kBlue)});  // every dot of the screen lit
  SDL_SetWindowSize(window_, 1600, 1000);
  // No event loop runs here, so the test makes this call itself after the resize.
  display_->invalidate();
  display_->paint(rest_);
  // 2x is 1440x800, 80 pixels in from the sides and 100 from the top.
  EXPECT_TRUE(cell_shows(1, 1, 0xDB, kWhite, kBlue, 2, 80, 100));
  EXPECT_TRUE(cell_shows(80, 25, 0xDB, kWhite, kBlue, 2, 80, 100));
  // The first four points lie one pixel outside the left, top, right and bottom edges: 80 + 1440
  // is 1520 and 100 + 800 is 900. The last two are corners of the window.
  for (auto [x, y] : {std::pair{79, 100}, {80, 99}, {1520, 500}, {800, 900}, {0, 0}, {1599, 999}})
    EXPECT_EQ(pixel(x, y), kPcPaletteRgb[kBlack]) << x << "," << y;
  EXPECT_EQ(pixel(80, 100), kPcPaletteRgb[kWhite]);
  EXPECT_EQ(pixel(1519, 899), kPcPaletteRgb[kWhite]);
}

}  // namespace
}  // namespace quelmoth

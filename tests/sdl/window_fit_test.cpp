// The screen's place in windows and displays of several sizes: the
// largest whole scale that fits, centred, never below 1.

#include <gtest/gtest.h>

#include "platform/sdl/window_fit.h"

namespace quelmoth {
namespace {

struct Fit {
  int width, height;
  PixelRect screen;
};

const Fit kFits[] = {
    {720, 400, {0, 0, 720, 400}},          // the least window
    {1280, 1024, {280, 312, 720, 400}},    // 2x would be 1440 wide
    {1440, 800, {0, 0, 1440, 800}},
    {1920, 1080, {240, 140, 1440, 800}},   // a full HD display, full screen
    {1920, 1200, {240, 200, 1440, 800}},   // 3x would be 2160 wide
    {2160, 1200, {0, 0, 2160, 1200}},
    {3840, 2160, {120, 80, 3600, 2000}},   // 5x on a 4K display
    {800, 1600, {40, 600, 720, 400}},      // a tall window: the width decides
    {600, 300, {0, 0, 720, 400}},          // below the least size: the top left at 1
};

TEST(WindowFit, TheLargestWholeScaleCentredOnBlack) {
  for (const Fit& fit : kFits) {
    SCOPED_TRACE(std::to_string(fit.width) + "x" + std::to_string(fit.height));
    EXPECT_EQ(screen_rect_in(fit.width, fit.height), fit.screen);
    EXPECT_EQ(whole_scale_for(fit.width, fit.height), fit.screen.width / 720);
  }
}

}  // namespace
}  // namespace quelmoth

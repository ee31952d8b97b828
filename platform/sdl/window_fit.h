#pragma once
// Where the 720x400 dots of the screen go in a window: at a whole number of
// window pixels per dot, never smoothed, centred on black.

namespace quelmoth {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest whole scale at which `width` x `height` pixels hold the
// screen; 1 when even that does not fit (the window's least size is the
// screen at 1).
int whole_scale_for(int width, int height);

// The screen at the largest whole scale in a window of `width` x `height`.
PixelRect screen_rect_in(int width, int height);

}  // namespace quelmoth

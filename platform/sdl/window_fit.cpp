#include "platform/sdl/window_fit.h"

#include <algorithm>

#include "platform/sdl/pc_text_cell.h"

namespace quelmoth {

int whole_scale_for(int width, int height) {
  return std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
}

PixelRect screen_rect_in(int width, int height) {
  const int scale = whole_scale_for(width, height);
  const int w = kScreenWidth * scale;
  const int h = kScreenHeight * scale;
  // A window below the least size (while a window manager is still at
  // it) shows the screen's top left corner.
  return {std::max(0, (width - w) / 2), std::max(0, (height - h) / 2), w, h};
}

}  // namespace quelmoth

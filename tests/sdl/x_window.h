#pragma once
// The tests' own look at a window through Xlib: its size, its pixels, and
// what a window manager sends when the player clicks its close button.
// Apart from the rest of the harness, since Xlib's names (KeyPress among
// them) clash with the game's. Nothing here grabs the server, so tests
// running side by side on one X server never wait for each other.

#include <cstdint>
#include <string>
#include <vector>

namespace quelmoth::testing {

// A picture of a window's client area, 0xRRGGBB a pixel, row by row.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t pixel(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// The client area's size.
std::pair<int, int> window_size(const std::string& display, unsigned long window);
Capture capture_window(const std::string& display, unsigned long window);
// WM_DELETE_WINDOW to the window.
void send_window_close(const std::string& display, unsigned long window);

}  // namespace quelmoth::testing

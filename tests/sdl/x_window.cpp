/*
 * Each of the three calls opens its own connection to the named X server, does one job over it and
 * closes it on return, by exception too, so no state passes from one call to the next. A picture
 * is fetched whole from the server and then turned dot by dot into 0xRRGGBB, whatever the visual's
 * channel masks are. Closing is only asked for by a message; the call does not wait for the window
 * to go.
 */
#include "tests/sdl/x_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <memory>
#include <stdexcept>

namespace quelmoth::testing {
namespace {

struct XConnection {
  explicit XConnection(const std::string& name) : x(XOpenDisplay(name.c_str())) {
    // Throwing here means the destructor never runs, so XCloseDisplay gets no null pointer.
    if (x == nullptr) throw std::runtime_error("cannot open the X display " + name);
  }
  ~XConnection() { XCloseDisplay(x); }
  ::Display* x;
};

// One colour channel of an image's pixel, by its mask, as 8 bits.
std::uint32_t channel(unsigned long value, unsigned long mask) {
  // Moves the channel down to bit 0, then scales its width to 8 bits: a 5-bit red of 0x1F under
  // mask 0xF800 gives 0xF8, not 0xFF, and a 10-bit 0x3FF gives 0xFF.
  const unsigned long bits = (value & mask) >> std::countr_zero(mask);
  const int width = std::popcount(mask);
  return static_cast<std::uint32_t>(width >= 8 ? bits >> (width - 8) : bits << (8 - width));
}

}  // namespace

std::pair<int, int> window_size(const std::string& display, unsigned long window) {
  XConnection c(display);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(c.x, window, &attributes) == 0) throw std::runtime_error("no such window");
  return {attributes.width, attributes.height};
}

Capture capture_window(const std::string& display, unsigned long window) {
  XConnection c(display);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(c.x, window, &attributes) == 0) throw std::runtime_error("no such window");
  XImage* image = XGetImage(c.x, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("no picture of the window");
  Capture capture{attributes.width, attributes.height, {}};
  capture.pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long v = XGetPixel(image, x, y);
      capture.pixels.push_back(channel(v, image->red_mask) << 16 | channel(v, image->green_mask) << 8 |
                               channel(v, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return capture;
}

void send_window_close(const std::string& display, unsigned long window) {
  XConnection c(display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(c.x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(c.x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask the server hands the message to the client that created the window.
  XSendEvent(c.x, window, False, NoEventMask, &event);
  XFlush(c.x);
}

}  // namespace quelmoth::testing

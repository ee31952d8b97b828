/*
 * Paints a text screen model into an SDL window surface and works out when a blink next needs
 * another paint. open() keeps the model, the display's callbacks only raise a flag, and paint()
 * does the work: it builds each cell's look, compares it with the one remembered in shown_, and
 * draws those that differ. paint() also records whether a visible blink is on the screen, which
 * next_change() relies on, so its answer is as fresh as the last full scan.
 */
#include "platform/sdl/window_display.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "console/pc_palette.h"
#include "front_end/blink_phase.h"

namespace quelmoth {
namespace {

// Columns and rows count from 1: (1, 1) is entry 0, and (80, 25) is 24 * 80 + 79 = 1999, the last.
std::size_t index(int column, int row) {
  return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
}

// Where the surface's pixel (x, y) starts.
std::uint8_t* pixel_at(SDL_Surface* surface, int x, int y) {
  return static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch +
         static_cast<std::ptrdiff_t>(x) * surface->format->BytesPerPixel;
}

// One pixel of the surface's format, as SDL_MapRGB made it.
void put_pixel(std::uint8_t* at, int bytes_per_pixel, std::uint32_t value) {
  switch (bytes_per_pixel) {
    case 4: std::memcpy(at, &value, 4); break;
    case 2: {
      const auto v = static_cast<std::uint16_t>(value);
      std::memcpy(at, &v, 2);
      break;
    }
    case 3:
      // The mapped value's three low bytes, in the machine's byte order.
      if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        std::memcpy(at, &value, 3);
      } else {
        std::memcpy(at, reinterpret_cast<std::uint8_t*>(&value) + 1, 3);
      }
      break;
    default: *at = static_cast<std::uint8_t>(value); break;
  }
}

}  // namespace

WindowDisplay::WindowDisplay(SDL_Window* window) : window_(window) {}

Position WindowDisplay::open(const ScreenModel& model) {
  // Only the address is kept, so the model must stay alive for as long as paints may come. Nothing
  // is drawn here.
  model_ = &model;
  changed_ = true;
  return model.cursor;
}

// A key at 5000 ms keeps the cursor blinking up to 14999; from 15000 it rests.
bool WindowDisplay::cursor_blinks_at(std::uint64_t now_ms) const { return now_ms < last_key_ms_ + kCursorRestAfterMs; }

void WindowDisplay::paint(std::uint64_t now_ms) {
  if (model_ == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;  // none to paint on until the next resize
  // SDL makes a new surface after a resize, so a different pointer also means that the place,
  // scale and mapped colours are out of date.
  const bool whole = invalid_ || surface != surface_;
  if (whole) {
    surface_ = surface;
    screen_ = screen_rect_in(surface->w, surface->h);
    scale_ = whole_scale_for(surface->w, surface->h);
    for (std::size_t i = 0; i < colours_.size(); ++i) {
      const std::uint32_t rgb = kPcPaletteRgb[i];
      colours_[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                               static_cast<Uint8>(rgb));
    }
    // An empty entry equals no look, so the scan below draws every cell again.
    shown_.fill(std::nullopt);
    invalid_ = false;
    changed_ = true;
  }
  const bool glyphs_hidden = blink_hidden_at(now_ms);
  const bool cursor_shown = !cursor_blinks_at(now_ms) || (now_ms / kCursorBlinkPhaseMs) % 2 == 0;
  // The game asks for a paint at every look for a key: between two phase
  // changes, with nothing new in the model, there is nothing to do.
  if (!whole && !changed_ && glyphs_hidden == glyphs_hidden_ && cursor_shown == cursor_shown_) return;
  glyphs_hidden_ = glyphs_hidden;
  cursor_shown_ = cursor_shown;

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  if (whole) fill_black(surface);
  std::vector<SDL_Rect> rows;
  // Gathered afresh over the whole screen, which is why the scan passes unchanged cells too.
  blinking_ = false;
  for (int row = 1; row <= kRows; ++row) {
    int first = 0;
    int last = -1;
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = model_->at(column, row);
      const bool blinking = blink_shows(cell);
      blinking_ = blinking_ || blinking;
      // A blink that makes no visible difference never sets the hidden flag, so such a cell
      // compares equal across phases and is not redrawn.
      const CellLook look{cell, blinking && glyphs_hidden, model_->cursor == Position{column, row} && cursor_shown};
      std::optional<CellLook>& shown = shown_[index(column, row)];
      if (shown == look) continue;
      paint_cell(surface, column, row, look);
      shown = look;
      if (last < 0) first = column;
      last = column;
    }
    // One rectangle per row, from the first changed cell to the last, with any unchanged ones
    // between. For columns 3 to 10 at scale 2 it starts 36 pixels in and is 144 wide.
    if (last >= 0)
      rows.push_back({screen_.left + (first - 1) * kCellWidth * scale_, screen_.top + (row - 1) * kCellHeight * scale_,
                      (last - first + 1) * kCellWidth * scale_, kCellHeight * scale_});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  changed_ = false;
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!rows.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, rows.data(), static_cast<int>(rows.size()));
  } else {
    // The scan found no difference, as when a cell was rewritten with the same content, so no
    // frame is counted.
    return;
  }
  ++frames_;
}

std::optional<std::uint64_t> WindowDisplay::next_change(std::uint64_t now_ms) const {
  std::optional<std::uint64_t> next;
  const auto sooner = [&next](std::uint64_t at) { next = next ? std::min(*next, at) : at; };
  if (blinking_) sooner(next_blink_change(now_ms));
  // The rest can fall in the middle of a hidden phase and must show the cursor at once, so the
  // earlier of the phase's end and the rest counts.
  if (cursor_blinks_at(now_ms))
    sooner(std::min((now_ms / kCursorBlinkPhaseMs + 1) * kCursorBlinkPhaseMs, last_key_ms_ + kCursorRestAfterMs));
  return next;
}

void WindowDisplay::fill_black(SDL_Surface* surface) {
  const int bpp = surface->format->BytesPerPixel;
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) put_pixel(pixel_at(surface, x, y), bpp, colours_[kBlack]);
}

void WindowDisplay::paint_cell(SDL_Surface* surface, int column, int row, const CellLook& look) {
  const CellDots dots = cell_dots(look);
  const int bpp = surface->format->BytesPerPixel;
  const int left = screen_.left + (column - 1) * kCellWidth * scale_;
  const int top = screen_.top + (row - 1) * kCellHeight * scale_;
  // A window smaller than the screen (on its way to its least size) keeps
  // what fits.
  const int width = std::min(kCellWidth * scale_, surface->w - left);
  // A cell wholly below the surface gives a height of zero or less, and the loop does not run.
  const int height = std::min(kCellHeight * scale_, surface->h - top);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* line = pixel_at(surface, left, top + y);
    const std::size_t dot_row = static_cast<std::size_t>(y / scale_) * kCellWidth;
    for (int x = 0; x < width; ++x)
      put_pixel(line + static_cast<std::ptrdiff_t>(x) * bpp, bpp, colours_[dots[dot_row + static_cast<std::size_t>(x / scale_)]]);
  }
}

}  // namespace quelmoth

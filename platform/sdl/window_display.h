#pragma once
// The Display of the desktop window: the console's screen model painted
// into the window's own surface, each of the screen's 720x400 dots a
// square of whole window pixels, centred on black. What changed since the
// last paint is painted at the game's waits, cell by cell, and only those
// rows go to the window. With nothing changing and nothing blinking,
// nothing is painted at all.
//
// Blinking cells and the cursor blink at the PC's rate, by being painted
// again at each change of phase; the session's wait is woken for it
// (next_change). The cursor rests, shown, from a while after the last
// key, as desktop terminals rest theirs, so that a game left waiting
// paints nothing.

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/display.h"
#include "console/screen_model.h"
#include "platform/sdl/pc_text_cell.h"
#include "platform/sdl/window_fit.h"

namespace quelmoth {

class WindowDisplay : public Display {
 public:
  // The cursor blinks for this long after the last key, then stays shown.
  static constexpr std::uint64_t kCursorRestAfterMs = 10'000;

  // `window` outlives the display. Times are SDL's milliseconds.
  explicit WindowDisplay(SDL_Window* window);

  Position open(const ScreenModel& model) override;
  // The model holds everything: the paint compares it with what the
  // window shows, so single changes need not be kept.
  void cell_written(Position, Cell) override { changed_ = true; }
  void scrolled(std::uint8_t) override { changed_ = true; }
  void cleared(std::uint8_t) override { changed_ = true; }
  void cursor_moved(Position) override { changed_ = true; }
  void flush() override { paint(SDL_GetTicks64()); }

  // The window's pixels can no longer be trusted (a resize, an expose,
  // the full screen): everything is painted again at the next paint.
  void invalidate() { invalid_ = true; }
  // A key came: the cursor blinks again.
  void key_pressed(std::uint64_t now_ms) { last_key_ms_ = now_ms; }

  // Paints what differs from what the window shows at `now_ms`.
  void paint(std::uint64_t now_ms);
  // When what the window shows changes by itself next: a blink phase of a
  // blinking cell or of the cursor, or the cursor's rest; nothing while
  // nothing blinks.
  std::optional<std::uint64_t> next_change(std::uint64_t now_ms) const;

  // The paints that changed the window's pixels, since the start.
  std::uint64_t frames() const { return frames_; }

 private:
  bool cursor_blinks_at(std::uint64_t now_ms) const;
  void fill_black(SDL_Surface* surface);
  void paint_cell(SDL_Surface* surface, int column, int row, const CellLook& look);

  SDL_Window* window_;
  const ScreenModel* model_ = nullptr;
  bool changed_ = true;
  bool invalid_ = true;
  SDL_Surface* surface_ = nullptr;  // the window's, as last seen
  PixelRect screen_{};              // where the dots go in it
  int scale_ = 1;
  std::array<std::uint32_t, 16> colours_{};  // the palette in the surface's format
  // What each cell shows in the window; nothing where it is not known.
  std::array<std::optional<CellLook>, static_cast<std::size_t>(kColumns) * kRows> shown_{};
  bool blinking_ = false;  // a cell whose blink shows on the screen
  // The phases of the last paint: a paint in the same ones, with nothing
  // changed, has nothing to do.
  bool glyphs_hidden_ = false;
  bool cursor_shown_ = true;
  std::uint64_t last_key_ms_ = 0;
  std::uint64_t frames_ = 0;
};

}  // namespace quelmoth

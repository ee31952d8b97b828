#pragma once
// The Display of the Windows console: mirrors the console's model into the
// window with the console's own calls, no escape sequences, so it works on
// every Windows console and under wine. The game's screen is the top-left
// 80x25 cells of the window; a smaller window shows the notice asking for
// more room instead, and the game again once it is big enough. Nothing is
// cleared at start, so the intro pours over what the window shows, and the
// last screen stays after exit.
//
// What the console reports between two waits is written at the wait: the
// rows that changed, each as one call with the cells from its first to its
// last change. Nothing is written while nothing changes.
//
// The console has no blinking attribute. Blinking cells blink at the PC's
// rate by being rewritten at each change of phase, their glyph in the
// background's colour for the second half, while the session's wait is
// woken for it (next_blink_change); with no blinking cell on the screen
// the wait is woken for nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "console/display.h"
#include "console/screen_model.h"
#include "console/size_notice.h"
#include "platform/windows/windows_console_output.h"

namespace quelmoth {

class WindowsConsoleDisplay : public Display {
 public:

  // `now_ms` is a monotonic clock, for the blink's phases.
  WindowsConsoleDisplay(WindowsConsoleOutput& out, std::function<std::uint64_t()> now_ms);

  // Before open(): where the console's cursor stands on the game's screen
  // (rows and columns past 80x25 are clamped to it) and the window's size.
  void set_window(Position cursor, int columns, int rows);
  // The window changed size; what it shows can no longer be trusted.
  // repaint() follows.
  void set_size(int columns, int rows);
  // Whether the game's 80x25 fits in the window. While it does not,
  // nothing of the game is written and the notice stands instead.
  bool fits() const { return holds_game_screen(columns_, rows_); }

  Position open(const ScreenModel& model) override;
  void cell_written(Position where, Cell cell) override;
  void scrolled(std::uint8_t fill_attr) override;
  void cleared(std::uint8_t fill_attr) override;
  void cursor_moved(Position where) override;
  void flush() override;

  // Everything again from the model, or the notice on a window too small.
  void repaint();

  // While a blinking cell is on the screen: when its next phase begins.
  std::optional<std::uint64_t> next_blink_change() const;

  // The console's cell for a cell of the game's screen, in the first
  // (shown) or the second (hidden) half of the blink.
  static WindowsConsoleCell windows_console_cell(Cell cell, bool blink_hidden);

 private:
  static std::size_t index(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
  }
  bool blink_hidden_now() const;
  void write_changes(int row, bool hidden);
  void show_notice();

  WindowsConsoleOutput& out_;
  std::function<std::uint64_t()> now_ms_;
  const ScreenModel* model_ = nullptr;
  Position start_cursor_{1, 1};
  int columns_ = kColumns;
  int rows_ = kRows;

  // What the window shows, where the game put it; nothing where it is not
  // known (the shell's text, or after a resize).
  std::array<std::optional<WindowsConsoleCell>, kColumns * kRows> shown_{};
  // The cells the game has decided: written, cleared or scrolled in. The
  // rest is the shell's text, which the game's blanks do not cover.
  std::array<bool, kColumns * kRows> decided_{};
  int undecided_ = kColumns * kRows;
  std::array<bool, kRows> row_changed_{};
  std::optional<std::uint16_t> outside_blank_;  // beside and below the 80x25, when known
  std::optional<std::uint16_t> blank_outside_pending_;
  std::optional<Position> cursor_shown_;
  bool shown_hidden_phase_ = false;  // the blink phase the shown cells are in
  bool blinking_ = false;            // a blinking cell is on the screen
};

}  // namespace quelmoth

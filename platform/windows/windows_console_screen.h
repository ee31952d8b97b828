#pragma once
// The console window's screen buffer as the display's WindowsConsoleOutput: the
// game's 80x25 at the top left of the window, written with the console's
// own calls (WriteConsoleOutputW, ScrollConsoleScreenBufferW,
// FillConsoleOutput...), which every Windows console and wine's have.

#include <windows.h>

#include <array>
#include <optional>

#include "platform/windows/windows_console_output.h"

namespace quelmoth {

struct WindowSize {
  int columns = 0;
  int rows = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

class WindowsConsoleScreen : public WindowsConsoleOutput {
 public:
  // `output` must be a console screen buffer; throws WindowsConsoleError if not.
  // The cursor is shown, as the PC shows it, and the console's 16 colours
  // are the PC's: a console's scheme has its own (a pale yellow, a blue
  // that is nearly grey).
  explicit WindowsConsoleScreen(HANDLE output);
  // The cursor's look, the console's colour table and the colours of text
  // written to the console go back as they were; the game's last screen
  // and the cursor's place stay.
  ~WindowsConsoleScreen() override;
  WindowsConsoleScreen(const WindowsConsoleScreen&) = delete;
  WindowsConsoleScreen& operator=(const WindowsConsoleScreen&) = delete;

  // Makes room for the game at the top of the window, as a terminal does
  // for the terminal build: when the cursor stands below the window's row
  // 25, the window moves down (or, at the end of the buffer, its text
  // moves up) until the cursor's line is row 25. Returns where the cursor
  // stands then, counted from the window's top left.
  Position place_game();
  // After a resize: the game's screen is the top left of the window again.
  void follow_window();
  WindowSize window_size() const;

  void write_cells(Position first, std::span<const WindowsConsoleCell> cells) override;
  void scroll_up(WindowsConsoleCell fill) override;
  void place_cursor(Position where) override;
  void blank_outside(std::uint16_t attributes) override;
  void blank_window(std::uint16_t attributes) override;

 private:
  CONSOLE_SCREEN_BUFFER_INFO info() const;
  COORD at(Position p) const;
  // Blanks `length` cells from `from` on, in buffer order.
  void blank_run(COORD from, int length, std::uint16_t attributes);
  // The console's 16 colours, the window where it was.
  void set_colour_table(const std::array<COLORREF, 16>& colours);

  HANDLE output_;
  COORD origin_{0, 0};  // the buffer cell at the game's (1, 1)
  CONSOLE_CURSOR_INFO saved_cursor_{};
  WORD saved_attributes_ = 0;
  // The player's colour table; none where the console would not tell it.
  std::optional<std::array<COLORREF, 16>> saved_colours_;
};

}  // namespace quelmoth

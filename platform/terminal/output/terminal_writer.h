#pragma once
// The real Display: mirrors the console's model onto an ECMA-48 terminal.
// The game's screen is the top-left 80x25 cells of a terminal of at least
// that size; a smaller one shows a notice asking for more room instead,
// and the game again from the model once it is big enough. Nothing is
// cleared at start and no alternate screen is used, so the intro pours
// over what the terminal shows and the last screen stays after exit.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/display.h"
#include "console/screen_model.h"
#include "platform/terminal/charset/glyph_table.h"
#include "platform/terminal/output/sgr_palette.h"

namespace quelmoth {

class TerminalWriter : public Display {
 public:
  // `out` receives the bytes at every flush(), in one call; `glyphs` are
  // the bytes of each code page 866 byte in the terminal's charset.
  TerminalWriter(std::function<void(std::string_view)> out, ColorDepth depth,
                 const GlyphTable& glyphs = utf8_glyph_table());

  // Before open(): where the terminal's cursor stands (1-based, as the
  // cursor-position report gives it; {1,1} when the terminal did not
  // answer) and the terminal's size in cells.
  void set_terminal(Position terminal_cursor, int terminal_columns, int terminal_rows);
  // The terminal was resized; the cursor may have moved. repaint() follows.
  void set_size(int terminal_columns, int terminal_rows);
  // Whether the game's 80x25 screen fits on the terminal. While it does
  // not, nothing of the game is drawn and the notice stands instead.
  bool fits() const { return terminal_columns_ >= kColumns && terminal_rows_ >= kRows; }

  Position open(const ScreenModel& model) override;
  void cell_written(Position where, Cell cell) override;
  void scrolled(std::uint8_t fill_attr) override;
  void cleared(std::uint8_t fill_attr) override;
  void cursor_moved(Position where) override;
  void flush() override;

  // Everything again from the model (after a resize or a resume), when the
  // terminal's contents, colours and cursor can no longer be trusted; or
  // the notice, on a terminal too small for the game.
  void repaint();

  // Puts the terminal back as the player had it: attributes reset, scroll
  // region reset, cursor visible. Content and cursor stay where the game
  // left them.
  std::string restore_sequence() const;

 private:
  void move_cursor(Position to);
  void apply_attr(std::uint8_t attr);
  void set_scroll_region();
  void show_size_notice();

  std::function<void(std::string_view)> out_;
  const SgrPalette& palette_;
  GlyphTable glyphs_;
  const ScreenModel* model_ = nullptr;
  Position start_cursor_{1, 1};
  int terminal_columns_ = kColumns;
  int terminal_rows_ = kRows;

  std::string pending_;  // bytes not yet flushed
  // What the terminal has, when known. A cursor column past kColumns means
  // a glyph was just written in column 80 (see cursor_moves.h).
  std::optional<Position> cursor_;
  std::optional<std::uint8_t> attr_;
  bool cursor_shown_ = false;
  Position target_{1, 1};  // where the model's cursor is
};

}  // namespace quelmoth

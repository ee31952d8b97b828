#pragma once
// The real Display: mirrors the console's model onto an ECMA-48 terminal.
// The game's screen is the top-left 80x25 cells of a terminal of at least
// that size; a smaller one shows a notice asking for more room instead,
// and the game again from the model once it is big enough. Nothing is
// cleared at start and no alternate screen is used, so the intro pours
// over what the terminal shows and the last screen stays after exit.
//
// What the console reports between two waits is collected and goes out as
// one write at the wait: the cells that differ from what the terminal
// shows, with the shortest moves and colour changes. A clear of a screen
// the terminal shows in full is never sent as a clear, so redrawing a
// screen costs only its changes and no blank frame ever shows between
// two screens. Scrolls still go out as line feeds, in their place among
// the cells; text that goes on scrolling without a wait goes out in
// pieces of a few kilobytes as it comes.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/display.h"
#include "console/screen_model.h"
#include "console/size_notice.h"
#include "platform/terminal/charset/glyph_table.h"
#include "platform/terminal/output/background_erase.h"
#include "platform/terminal/output/sgr_palette.h"

namespace quelmoth {

class TerminalWriter : public Display {
 public:
  // `out` receives the bytes at every flush(), in one call (and scrolling
  // text in pieces as it comes); `glyphs` are the bytes of each code page
  // 866 byte in the terminal's charset. On a terminal whose erases take
  // its own default background (`erase` Default) blanks are drawn as
  // blanks in their colour, never erased, and after a scroll the new
  // bottom row is drawn too.
  TerminalWriter(std::function<void(std::string_view)> out, ColorDepth depth,
                 const GlyphTable& glyphs = utf8_glyph_table(), BackgroundErase erase = BackgroundErase::Fills);

  // Before open(): where the terminal's cursor stands (1-based, as the
  // cursor-position report gives it; {1,1} when the terminal did not
  // answer) and the terminal's size in cells.
  void set_terminal(Position terminal_cursor, int terminal_columns, int terminal_rows);
  // The terminal was resized; its contents and cursor can no longer be
  // trusted. repaint() follows.
  void set_size(int terminal_columns, int terminal_rows);
  // Whether the game's 80x25 screen fits on the terminal. While it does
  // not, nothing of the game is drawn and the notice stands instead.
  bool fits() const { return holds_game_screen(terminal_columns_, terminal_rows_); }
  // Whether the notice stands in place of the game: open, and it does not fit.
  bool notice_stands() const { return model_ != nullptr && !fits(); }

  Position open(const ScreenModel& model) override;
  void cell_written(Position where, Cell cell) override;
  void scrolled(std::uint8_t fill_attr) override;
  void cleared(std::uint8_t fill_attr) override;
  void cursor_moved(Position where) override;
  // The game waits: everything collected since the last wait goes to
  // `out` in one call (none when nothing changed).
  void flush() override;

  // What flush() would send, handed to the caller instead; from then on
  // the writer takes the terminal to show it.
  std::string take_bytes();

  // Everything again from the model (after a resize or a resume), when the
  // terminal's contents, colours and cursor can no longer be trusted; or
  // the notice, on a terminal too small for the game.
  void repaint();

  // Puts the terminal back as the player had it: attributes reset, scroll
  // region reset, cursor visible. Content and cursor stay where the game
  // left them.
  std::string restore_sequence() const;

 private:
  // A cell of the game's screen; nothing where it is not known.
  using Grid = std::array<std::optional<Cell>, std::size_t{kColumns} * kRows>;
  static std::size_t index(int column, int row) {
    return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
  }

  // The SGR that gets the terminal from `from` to showing `cell`, and the
  // attribute it leaves current.
  struct Look {
    std::string sgr;
    std::uint8_t attr;
  };
  Look look_for(std::optional<std::uint8_t> from, Cell cell) const;
  // Sends the colour change `cell` needs and returns the attributes the
  // terminal then has.
  std::uint8_t take_look(Cell cell);
  bool is_blank(std::uint8_t code) const { return same_glyph_[code] == same_glyph_[' ']; }
  bool looks_alike(Cell a, Cell b) const;
  bool needs_drawing(int column, int row) const;
  bool outside_is_blank_in(std::uint8_t background) const;

  // Sends the cells that differ, row by row.
  void draw_changes();
  bool erase_rest_of_row(int column, int row);
  // Takes the cursor to a cell, before drawing `next` there (if given).
  void reach(int column, int row, std::optional<Cell> next);
  void draw_cell(int column, int row, Cell cell);
  // The cell under the model's cursor in its exact attribute.
  void draw_cursor_cell();
  void erase_terminal(std::uint8_t fill_attr);
  void forget_terminal();

  void move_cursor(Position to);
  void set_scroll_region();
  void show_size_notice();

  std::function<void(std::string_view)> out_;
  const SgrPalette& palette_;
  // ED, EL and scrolls fill with the current background: the game's
  // colour can be erased into cells.
  bool erase_fills_;
  GlyphTable glyphs_;
  // Codes whose glyphs are the same bytes share an entry: the lowest such code.
  std::array<std::uint8_t, 256> same_glyph_{};
  const ScreenModel* model_ = nullptr;
  Position start_cursor_{1, 1};
  int terminal_columns_ = kColumns;
  int terminal_rows_ = kRows;

  std::string pending_;  // bytes not yet flushed
  // What the terminal shows once `pending_` is sent, and what the console
  // has told: nothing for cells the game has not decided yet (the player's shell's
  // text that the intro pours over).
  Grid shown_{};
  Grid wanted_{};
  // Where erases do not fill: cells of `shown_` unknown only because an
  // erase or a scroll of the game's own left them in the terminal's colours.
  std::array<bool, std::size_t{kColumns} * kRows> unpainted_{};
  std::array<bool, kRows> row_changed_{};  // rows where the two may differ
  // Beside and below the game's 80x25 on a bigger terminal: blank in this
  // background, or unknown. Where erases do not fill, the background there
  // is the terminal's own, and only whether it is blank counts.
  std::optional<std::uint8_t> outside_background_;
  bool outside_blank_ = false;
  // What the terminal has, when known. A cursor column past kColumns means
  // a glyph was just written in column 80 (see cursor_moves.h).
  std::optional<Position> cursor_;
  std::optional<std::uint8_t> attr_;
  bool cursor_shown_ = false;
  Position target_{1, 1};  // where the model's cursor is
};

}  // namespace quelmoth

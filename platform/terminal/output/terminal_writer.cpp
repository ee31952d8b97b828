#include "platform/terminal/output/terminal_writer.h"

#include <algorithm>
#include <utility>

#include "console/cp866.h"
#include "platform/terminal/output/cursor_moves.h"
#include "platform/terminal/output/sgr_change.h"
#include "platform/terminal/output/size_notice.h"

namespace quelmoth {
namespace {

constexpr std::string_view kClearAll = "\x1b[2J";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
// DECSTBM without parameters: the whole terminal scrolls, as a terminal
// smaller than the game's rows needs.
constexpr std::string_view kWholeScrollRegion = "\x1b[r";
constexpr std::uint8_t kNoticeAttr = 0x07;  // light grey on black

bool looks_blank(std::uint8_t code) { return cp866_to_unicode(code) == U' '; }

std::uint8_t background_bits(std::uint8_t attr) { return attr & 0x70; }

}  // namespace

TerminalWriter::TerminalWriter(std::function<void(std::string_view)> out, ColorDepth depth,
                               const GlyphTable& glyphs)
    : out_(std::move(out)), palette_(palette_for(depth)), glyphs_(glyphs) {}

void TerminalWriter::set_terminal(Position terminal_cursor, int terminal_columns, int terminal_rows) {
  set_size(terminal_columns, terminal_rows);
  start_cursor_ = {std::clamp(terminal_cursor.column, 1, terminal_columns_),
                   std::clamp(terminal_cursor.row, 1, terminal_rows_)};
}

void TerminalWriter::set_size(int terminal_columns, int terminal_rows) {
  terminal_columns_ = std::max(terminal_columns, 1);
  terminal_rows_ = std::max(terminal_rows, 1);
  cursor_.reset();
}

void TerminalWriter::set_scroll_region() {
  // Only the game's rows scroll, also on a taller terminal. DECSTBM homes
  // the cursor.
  pending_ += "\x1b[1;" + std::to_string(kRows) + "r";
  cursor_ = Position{1, 1};
}

Position TerminalWriter::open(const ScreenModel& model) {
  model_ = &model;
  Position start = start_cursor_;
  if (!fits()) {
    // The game starts behind the notice; the repaint once there is room
    // clears whatever the terminal showed before.
    show_size_notice();
    target_ = {std::min(start.column, kColumns), std::min(start.row, kRows)};
    return target_;
  }
  if (start.row > kRows) {
    // The prompt is below the game's screen: line feeds at the bottom row
    // scroll the terminal until the cursor's line is row 25.
    if (start.row < terminal_rows_) pending_ += "\x1b[" + std::to_string(terminal_rows_) + "H";
    pending_.append(static_cast<std::size_t>(start.row - kRows), '\n');
    start.row = kRows;
  }
  set_scroll_region();
  target_ = {std::min(start.column, kColumns), start.row};
  return target_;
}

void TerminalWriter::move_cursor(Position to) {
  pending_ += cursor_move(cursor_, to);
  cursor_ = to;
}

void TerminalWriter::apply_attr(std::uint8_t attr) {
  pending_ += sgr_change(palette_, attr_, attr);
  attr_ = attr;
}

void TerminalWriter::cell_written(Position where, Cell cell) {
  if (!fits()) return;
  move_cursor(where);
  apply_attr(cell.attr);
  pending_ += glyphs_[cell.ch];
  // In column 80 this leaves the cursor past the edge; the writer never
  // lets the terminal wrap by itself.
  ++cursor_->column;
}

void TerminalWriter::scrolled(std::uint8_t fill_attr) {
  // One line feed at the bottom of the scroll region; the terminal paints
  // the new row in the current background.
  if (!fits()) return;
  apply_attr(fill_attr);
  move_cursor({1, kRows});
  pending_ += '\n';
}

void TerminalWriter::cleared(std::uint8_t fill_attr) {
  // The whole terminal, so no old text lingers beside or below the game.
  if (!fits()) return;
  apply_attr(fill_attr);
  pending_ += kClearAll;
}

void TerminalWriter::cursor_moved(Position where) { target_ = where; }

void TerminalWriter::flush() {
  // Behind the notice the cursor stays hidden and where the notice left it.
  if (fits()) {
    move_cursor(target_);
    if (!cursor_shown_) {
      pending_ += kShowCursor;
      cursor_shown_ = true;
    }
  }
  if (pending_.empty()) return;
  std::string bytes;
  bytes.swap(pending_);
  out_(bytes);
}

void TerminalWriter::repaint() {
  if (model_ == nullptr) return;
  if (!fits()) {
    show_size_notice();
    return;
  }
  // Whatever the terminal shows now (a shell's lines after a resume, a
  // reflow after a resize, the notice) is not ours to trust.
  pending_ += kHideCursor;
  cursor_shown_ = false;
  attr_.reset();
  set_scroll_region();
  const ScreenModel& model = *model_;
  cleared(model.attr);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = model.at(column, row);
      // The clear already painted blanks of its background.
      if (looks_blank(cell.ch) && background_bits(cell.attr) == background_bits(model.attr)) continue;
      cell_written({column, row}, cell);
    }
  }
  target_ = model.cursor;
}

void TerminalWriter::show_size_notice() {
  pending_ += kHideCursor;
  cursor_shown_ = false;
  // The game's scroll region would reach below the terminal's last row.
  pending_ += kWholeScrollRegion;
  attr_.reset();
  apply_attr(kNoticeAttr);
  pending_ += kClearAll;
  for (const NoticeLine& line : size_notice(terminal_columns_, terminal_rows_)) {
    pending_ += "\x1b[" + std::to_string(line.at.row) + ";" + std::to_string(line.at.column) + "H";
    for (char code : line.text) pending_ += glyphs_[static_cast<std::uint8_t>(code)];
  }
  // A line that ends in the last column leaves the cursor in a state the
  // moves cannot rely on; the next move is absolute.
  cursor_.reset();
}

std::string TerminalWriter::restore_sequence() const {
  // DECSTBM without parameters homes the cursor, so the cursor is saved
  // (DECSC) and put back (DECRC) around it; SGR 0 comes first so that the
  // attributes DECRC brings back are already the reset ones.
  return "\x1b[0m\x1b" "7\x1b[r\x1b" "8" + std::string(kShowCursor);
}

}  // namespace quelmoth

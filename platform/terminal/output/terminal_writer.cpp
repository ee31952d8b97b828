#include "platform/terminal/output/terminal_writer.h"

#include <algorithm>
#include <utility>

#include "console/pc_colors.h"
#include "platform/terminal/output/cursor_moves.h"
#include "platform/terminal/output/sgr_change.h"
#include "console/size_notice.h"

namespace quelmoth {
namespace {

constexpr std::string_view kClearAll = "\x1b[2J";
// EL: blanks from the cursor to the terminal's right edge in the current
// background; the cursor stays.
constexpr std::string_view kEraseToRowEnd = "\x1b[K";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
// DECSTBM without parameters: the whole terminal scrolls, as a terminal
// smaller than the game's rows needs.
constexpr std::string_view kWholeScrollRegion = "\x1b[r";
// A move within a row costs at most five bytes (CSI n C or CSI n G), and
// rewriting a cell as it stands at least one: a longer gap is never
// cheaper to write over.
constexpr int kLongestGapWrittenOver = 5;
// EL costs three bytes, a blank written over a cell at least one.
constexpr int kFewestBlanksErased = 3;
// Text that scrolls without a wait (the intro's rain: up to 60 KB before
// its pause) goes out in pieces of this size as it is made, so that its
// first rows show at once; a screen drawn between two waits never scrolls
// and stays one write.
constexpr std::size_t kScrollingOutputPiece = 4096;

std::uint8_t background_bits(std::uint8_t attr) { return attr & kBackgroundBits; }
// The foreground and its blink.
bool same_foreground(std::uint8_t a, std::uint8_t b) { return ((a ^ b) & ~kBackgroundBits) == 0; }

}  // namespace

TerminalWriter::TerminalWriter(std::function<void(std::string_view)> out, ColorDepth depth,
                               const GlyphTable& glyphs, BackgroundErase erase)
    : out_(std::move(out)),
      palette_(palette_for(depth)),
      erase_fills_(erase == BackgroundErase::Fills),
      glyphs_(glyphs) {
  for (int code = 0; code < 256; ++code) {
    int first = 0;
    while (glyphs_[static_cast<std::size_t>(first)] != glyphs_[static_cast<std::size_t>(code)]) ++first;
    same_glyph_[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(first);
  }
}

void TerminalWriter::set_terminal(Position terminal_cursor, int terminal_columns, int terminal_rows) {
  set_size(terminal_columns, terminal_rows);
  start_cursor_ = {std::clamp(terminal_cursor.column, 1, terminal_columns_),
                   std::clamp(terminal_cursor.row, 1, terminal_rows_)};
}

void TerminalWriter::set_size(int terminal_columns, int terminal_rows) {
  terminal_columns_ = std::max(terminal_columns, 1);
  terminal_rows_ = std::max(terminal_rows, 1);
  forget_terminal();
}

void TerminalWriter::forget_terminal() {
  shown_.fill(std::nullopt);
  unpainted_.fill(false);
  row_changed_.fill(true);
  outside_background_.reset();
  outside_blank_ = false;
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
  forget_terminal();
  wanted_.fill(std::nullopt);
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

TerminalWriter::Look TerminalWriter::look_for(std::optional<std::uint8_t> from, Cell cell) const {
  // A blank shows only its background: any foreground will do.
  if (from && is_blank(cell.ch)) {
    auto attr = static_cast<std::uint8_t>((*from & ~kBackgroundBits) | background_bits(cell.attr));
    return {sgr_change(palette_, from, attr), attr};
  }
  return {sgr_change(palette_, from, cell.attr), cell.attr};
}

std::uint8_t TerminalWriter::take_look(Cell cell) {
  Look look = look_for(attr_, cell);
  pending_ += look.sgr;
  attr_ = look.attr;
  return look.attr;
}

bool TerminalWriter::looks_alike(Cell a, Cell b) const {
  if (same_glyph_[a.ch] != same_glyph_[b.ch] || background_bits(a.attr) != background_bits(b.attr)) return false;
  return is_blank(a.ch) || same_foreground(a.attr, b.attr);
}

bool TerminalWriter::needs_drawing(int column, int row) const {
  const std::optional<Cell>& want = wanted_[index(column, row)];
  const std::optional<Cell>& shown = shown_[index(column, row)];
  return want && (!shown || !looks_alike(*shown, *want));
}

bool TerminalWriter::outside_is_blank_in(std::uint8_t background) const {
  bool nothing_outside = terminal_columns_ == kColumns && terminal_rows_ == kRows;
  if (nothing_outside) return true;
  // No background of the game's can be erased there: blank is all there is to ask.
  if (!erase_fills_) return outside_blank_;
  return outside_background_ == background_bits(background);
}

void TerminalWriter::move_cursor(Position to) {
  pending_ += cursor_move(cursor_, to);
  cursor_ = to;
}

void TerminalWriter::draw_cell(int column, int row, Cell cell) {
  const std::uint8_t attr = take_look(cell);
  pending_ += glyphs_[cell.ch];
  shown_[index(column, row)] = Cell{cell.ch, attr};
  // In column 80 this leaves the cursor past the edge; the writer never
  // lets the terminal wrap by itself.
  cursor_ = Position{column + 1, row};
}

void TerminalWriter::reach(int column, int row, std::optional<Cell> next) {
  // A short gap of cells the terminal already shows right may cost less
  // written over again than moved across.
  if (cursor_ && cursor_->row == row && cursor_->column < column && cursor_->column <= kColumns &&
      column - cursor_->column <= kLongestGapWrittenOver) {
    std::optional<std::uint8_t> attr = attr_;
    std::size_t over = 0;
    bool known = true;
    for (int c = cursor_->column; c < column && known; ++c) {
      const std::optional<Cell>& shown = shown_[index(c, row)];
      known = shown.has_value();
      if (!known) break;
      Look look = look_for(attr, *shown);
      over += look.sgr.size() + glyphs_[shown->ch].size();
      attr = look.attr;
    }
    if (known) {
      std::size_t across = cursor_move(cursor_, {column, row}).size();
      if (next) {
        over += look_for(attr, *next).sgr.size();
        across += look_for(attr_, *next).sgr.size();
      }
      if (over < across) {
        for (int c = cursor_->column; c < column; ++c) draw_cell(c, row, *shown_[index(c, row)]);
        return;
      }
    }
  }
  move_cursor({column, row});
}

bool TerminalWriter::erase_rest_of_row(int column, int row) {
  if (!erase_fills_) return false;
  const Cell first = *wanted_[index(column, row)];
  // EL reaches the terminal's right edge, beside the game on a wider one.
  bool beside_is_blank = terminal_columns_ == kColumns || outside_background_ == background_bits(first.attr);
  if (!is_blank(first.ch) || !beside_is_blank) return false;
  int to_blank = 0;
  for (int c = column; c <= kColumns; ++c) {
    const std::optional<Cell>& want = wanted_[index(c, row)];
    if (!want || !is_blank(want->ch) || background_bits(want->attr) != background_bits(first.attr)) return false;
    if (needs_drawing(c, row)) ++to_blank;
  }
  if (to_blank < kFewestBlanksErased) return false;
  move_cursor({column, row});
  const std::uint8_t attr = take_look(first);
  pending_ += kEraseToRowEnd;
  for (int c = column; c <= kColumns; ++c) shown_[index(c, row)] = Cell{' ', attr};
  return true;
}

void TerminalWriter::draw_changes() {
  if (!fits()) return;
  for (int row = 1; row <= kRows; ++row) {
    if (!row_changed_[static_cast<std::size_t>(row - 1)]) continue;
    row_changed_[static_cast<std::size_t>(row - 1)] = false;
    for (int column = 1; column <= kColumns; ++column) {
      if (!needs_drawing(column, row)) continue;
      if (erase_rest_of_row(column, row)) break;
      const Cell cell = *wanted_[index(column, row)];
      reach(column, row, cell);
      draw_cell(column, row, cell);
    }
  }
}

void TerminalWriter::cell_written(Position where, Cell cell) {
  wanted_[index(where.column, where.row)] = cell;
  row_changed_[static_cast<std::size_t>(where.row - 1)] = true;
}

void TerminalWriter::scrolled(std::uint8_t fill_attr) {
  auto shift = [](auto& grid, auto fill) {
    std::move(grid.begin() + kColumns, grid.end(), grid.begin());
    std::fill(grid.end() - kColumns, grid.end(), fill);
  };
  if (!fits()) {
    shift(wanted_, std::optional<Cell>(Cell{' ', fill_attr}));
    return;
  }
  // The cells so far go out first, in their place above the line feed,
  // so that the terminal scrolls what the model scrolled.
  draw_changes();
  // One line feed at the bottom of the scroll region; the terminal paints
  // the new row in the current background, or in its own, which no cell
  // of the game's has: then the row is drawn before anyone sees it.
  const Cell blank{' ', fill_attr};
  move_cursor({1, kRows});
  std::optional<Cell> new_row;
  if (erase_fills_) new_row = Cell{' ', take_look(blank)};
  pending_ += '\n';
  shift(shown_, new_row);
  shift(unpainted_, !erase_fills_);
  shift(wanted_, std::optional<Cell>(blank));
  if (!erase_fills_) row_changed_[kRows - 1] = true;
  // Beside the game the new row takes the same background.
  if (erase_fills_ && outside_background_ != background_bits(new_row->attr)) outside_background_.reset();
  if (pending_.size() >= kScrollingOutputPiece) out_(std::exchange(pending_, {}));
}

void TerminalWriter::erase_terminal(std::uint8_t fill_attr) {
  if (!erase_fills_) {
    // Blank in the terminal's own background: every cell of the game's is
    // drawn next, blanks as blanks.
    pending_ += kClearAll;
    shown_.fill(std::nullopt);
    unpainted_.fill(true);
    row_changed_.fill(true);
    outside_blank_ = true;
    return;
  }
  const std::uint8_t attr = take_look(Cell{' ', fill_attr});
  pending_ += kClearAll;
  shown_.fill(Cell{' ', attr});
  outside_background_ = background_bits(attr);
}

void TerminalWriter::cleared(std::uint8_t fill_attr) {
  wanted_.fill(Cell{' ', fill_attr});
  row_changed_.fill(true);
  if (!fits()) return;
  // Where the terminal shows only what the game drew, the clear becomes
  // the differences to whatever is drawn next. Anything else on it (the
  // player's shell's text, beside and below the game too) goes with a real clear.
  bool all_ours = true;
  for (std::size_t i = 0; i < shown_.size(); ++i) all_ours = all_ours && (shown_[i] || unpainted_[i]);
  if (!all_ours || !outside_is_blank_in(fill_attr)) erase_terminal(fill_attr);
}

void TerminalWriter::cursor_moved(Position where) { target_ = where; }

void TerminalWriter::draw_cursor_cell() {
  // A blank may show any foreground elsewhere, but the PC draws its cursor
  // in the foreground of the cell under it, and so do terminals that colour
  // a block cursor by the cell: that one gets the model's very attribute.
  if (target_.column < 1 || target_.column > kColumns || target_.row < 1 || target_.row > kRows) return;
  const std::optional<Cell>& want = wanted_[index(target_.column, target_.row)];
  const std::optional<Cell>& shown = shown_[index(target_.column, target_.row)];
  if (!want || (shown && shown->attr == want->attr && same_glyph_[shown->ch] == same_glyph_[want->ch])) return;
  reach(target_.column, target_.row, *want);
  pending_ += sgr_change(palette_, attr_, want->attr);
  attr_ = want->attr;
  pending_ += glyphs_[want->ch];
  shown_[index(target_.column, target_.row)] = *want;
  cursor_ = Position{target_.column + 1, target_.row};
}

std::string TerminalWriter::take_bytes() {
  // Behind the notice the cursor stays hidden and where the notice left it.
  if (model_ != nullptr && fits()) {
    draw_changes();
    draw_cursor_cell();
    reach(target_.column, target_.row, std::nullopt);
    if (!cursor_shown_) {
      pending_ += kShowCursor;
      cursor_shown_ = true;
    }
  }
  return std::exchange(pending_, {});
}

void TerminalWriter::flush() {
  std::string bytes = take_bytes();
  if (!bytes.empty()) out_(bytes);
}

void TerminalWriter::repaint() {
  if (model_ == nullptr) return;
  const ScreenModel& model = *model_;
  // The model decides every cell from now on, the player's shell's old text included.
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) wanted_[index(column, row)] = model.at(column, row);
  target_ = model.cursor;
  if (!fits()) {
    show_size_notice();
    return;
  }
  // Whatever the terminal shows now (the player's shell's lines after a resume, a
  // reflow after a resize, the notice) is not ours to trust.
  forget_terminal();
  pending_ += kHideCursor;
  cursor_shown_ = false;
  attr_.reset();
  set_scroll_region();
  erase_terminal(model.attr);
}

void TerminalWriter::show_size_notice() {
  forget_terminal();
  pending_ += kHideCursor;
  cursor_shown_ = false;
  // The game's scroll region would reach below the terminal's last row.
  pending_ += kWholeScrollRegion;
  attr_.reset();
  // The notice is light grey on black, whatever the game's colours.
  pending_ += sgr_change(palette_, attr_, kLightGreyOnBlack);
  attr_ = kLightGreyOnBlack;
  pending_ += kClearAll;
  // A terminal that erases in its own background gets the black in blanks.
  if (!erase_fills_)
    for (int row = 1; row <= terminal_rows_; ++row)
      pending_ += "\x1b[" + std::to_string(row) + "H" + std::string(static_cast<std::size_t>(terminal_columns_), ' ');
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

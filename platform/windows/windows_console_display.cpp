#include "platform/windows/windows_console_display.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/cp866.h"
#include "console/pc_colors.h"
#include "console/size_notice.h"
#include "front_end/blink_phase.h"

namespace quelmoth {
namespace {

// The console's attribute word has the PC's foreground and background
// bits; its bit 7 is a bright background, not blink.
constexpr std::uint16_t kSteadyBits = kForegroundBits | kBackgroundBits;
constexpr std::uint16_t kNoticeAttributes = kLightGreyOnBlack;

}  // namespace

WindowsConsoleDisplay::WindowsConsoleDisplay(WindowsConsoleOutput& out, std::function<std::uint64_t()> now_ms)
    : out_(out), now_ms_(std::move(now_ms)) {}

void WindowsConsoleDisplay::set_window(Position cursor, int columns, int rows) {
  set_size(columns, rows);
  start_cursor_ = {std::clamp(cursor.column, 1, kColumns), std::clamp(cursor.row, 1, kRows)};
}

void WindowsConsoleDisplay::set_size(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  shown_.fill(std::nullopt);
  row_changed_.fill(true);
  outside_blank_.reset();
  cursor_shown_.reset();
}

WindowsConsoleCell WindowsConsoleDisplay::windows_console_cell(Cell cell, bool blink_hidden) {
  const auto glyph = static_cast<char16_t>(cp866_to_unicode(cell.ch));  // every glyph is one UTF-16 unit
  if (blinks(cell.attr) && blink_hidden) {
    // The PC's second half of a blink: the glyph in the background's colour.
    const std::uint8_t background = background_of(cell.attr);
    return {glyph, static_cast<std::uint16_t>(attribute(background, background))};
  }
  return {glyph, static_cast<std::uint16_t>(cell.attr & kSteadyBits)};
}

Position WindowsConsoleDisplay::open(const ScreenModel& model) {
  model_ = &model;
  decided_.fill(false);
  undecided_ = kColumns * kRows;
  if (!fits()) show_notice();
  return start_cursor_;
}

void WindowsConsoleDisplay::cell_written(Position where, Cell) {
  bool& decided = decided_[index(where.column, where.row)];
  if (!decided) --undecided_;
  decided = true;
  row_changed_[static_cast<std::size_t>(where.row - 1)] = true;
}

void WindowsConsoleDisplay::scrolled(std::uint8_t fill_attr) {
  // While the shell's text still shows, the console scrolls it up as a
  // terminal would: the window then holds what the model does, one row up,
  // and the next wait writes the differences as ever.
  // Once the game covers the whole screen the console is left as it is:
  // what it shows stays where it stands, and the next wait writes the
  // rows that now differ from the model.
  if (undecided_ > 0 && fits()) {
    const WindowsConsoleCell fill = windows_console_cell(Cell{' ', fill_attr}, false);
    out_.scroll_up(fill);
    std::move(shown_.begin() + kColumns, shown_.end(), shown_.begin());
    std::fill(shown_.end() - kColumns, shown_.end(), fill);
  }
  std::move(decided_.begin() + kColumns, decided_.end(), decided_.begin());
  std::fill(decided_.end() - kColumns, decided_.end(), true);
  undecided_ = static_cast<int>(std::count(decided_.begin(), decided_.end(), false));
  row_changed_.fill(true);
}

void WindowsConsoleDisplay::cleared(std::uint8_t fill_attr) {
  decided_.fill(true);
  undecided_ = 0;
  row_changed_.fill(true);
  // A clear blanks the whole window, so no old text lingers beside or
  // below the game.
  const std::uint16_t blank = windows_console_cell(Cell{' ', fill_attr}, false).attributes;
  if (outside_blank_ != blank) blank_outside_pending_ = blank;
}

void WindowsConsoleDisplay::cursor_moved(Position) {}  // the cursor is placed at the wait, from the model

bool WindowsConsoleDisplay::blink_hidden_now() const { return blink_hidden_at(now_ms_()); }

std::optional<std::uint64_t> WindowsConsoleDisplay::next_blink_change() const {
  if (!blinking_ || !fits() || model_ == nullptr) return std::nullopt;
  return quelmoth::next_blink_change(now_ms_());
}

void WindowsConsoleDisplay::flush() {
  if (model_ == nullptr || !fits()) return;
  if (blank_outside_pending_) {
    out_.blank_outside(*blank_outside_pending_);
    outside_blank_ = blank_outside_pending_;
    blank_outside_pending_.reset();
  }
  const bool hidden = blink_hidden_now();
  blinking_ = false;
  for (int row = 1; row <= kRows; ++row) {
    bool row_blinks = false;
    for (int column = 1; column <= kColumns && !row_blinks; ++column)
      row_blinks = decided_[index(column, row)] && blinks(model_->at(column, row).attr);
    blinking_ = blinking_ || row_blinks;
    // A new phase changes every blinking cell.
    if (row_blinks && hidden != shown_hidden_phase_) row_changed_[static_cast<std::size_t>(row - 1)] = true;
  }
  shown_hidden_phase_ = hidden;
  for (int row = 1; row <= kRows; ++row) {
    if (!row_changed_[static_cast<std::size_t>(row - 1)]) continue;
    write_changes(row, hidden);
    row_changed_[static_cast<std::size_t>(row - 1)] = false;
  }
  if (cursor_shown_ != model_->cursor) {
    out_.place_cursor(model_->cursor);
    cursor_shown_ = model_->cursor;
  }
}

void WindowsConsoleDisplay::write_changes(int row, bool hidden) {
  std::array<WindowsConsoleCell, kColumns> wanted{};
  int column = 1;
  while (column <= kColumns) {
    // One run of decided cells: the shell's text between runs stays.
    while (column <= kColumns && !decided_[index(column, row)]) ++column;
    int first_change = 0, last_change = 0;
    for (; column <= kColumns && decided_[index(column, row)]; ++column) {
      const WindowsConsoleCell cell = windows_console_cell(model_->at(column, row), hidden);
      wanted[static_cast<std::size_t>(column - 1)] = cell;
      if (shown_[index(column, row)] == cell) continue;
      if (first_change == 0) first_change = column;
      last_change = column;
    }
    if (first_change == 0) continue;
    const auto from = static_cast<std::size_t>(first_change - 1);
    const auto count = static_cast<std::size_t>(last_change - first_change + 1);
    out_.write_cells({first_change, row}, std::span<const WindowsConsoleCell>(wanted).subspan(from, count));
    for (std::size_t i = from; i < from + count; ++i) shown_[index(static_cast<int>(i) + 1, row)] = wanted[i];
  }
}

void WindowsConsoleDisplay::show_notice() {
  out_.blank_window(kNoticeAttributes);
  for (const NoticeLine& line : size_notice(columns_, rows_)) {
    std::vector<WindowsConsoleCell> cells;
    for (char c : line.text) cells.push_back(windows_console_cell(Cell{static_cast<std::uint8_t>(c), kNoticeAttributes}, false));
    out_.write_cells(line.at, cells);
  }
  shown_.fill(std::nullopt);
  outside_blank_.reset();
  cursor_shown_.reset();
}

void WindowsConsoleDisplay::repaint() {
  if (!fits()) {
    show_notice();
    return;
  }
  if (model_ == nullptr) return;
  // The notice or a resize left nothing of the shell's text to keep.
  shown_.fill(std::nullopt);
  decided_.fill(true);
  undecided_ = 0;
  row_changed_.fill(true);
  outside_blank_.reset();
  blank_outside_pending_ = windows_console_cell(Cell{' ', model_->attr}, false).attributes;
  cursor_shown_.reset();
}

}  // namespace quelmoth

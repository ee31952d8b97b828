#pragma once
// A console window in memory for the Windows display's tests and the
// benchmark: it keeps the cells the display's calls leave and counts the
// calls, as the real screen buffer would see them.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows/windows_console_output.h"

namespace quelmoth::testing {

class FakeConsoleWindow : public WindowsConsoleOutput {
 public:
  // A window of `columns` x `rows` showing `shell` everywhere, as the
  // player's earlier commands left it.
  FakeConsoleWindow(int columns = kColumns, int rows = kRows, char16_t shell = u'.')
      : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows), WindowsConsoleCell{shell, 0x07}) {}

  void write_cells(Position first, std::span<const WindowsConsoleCell> cells) override {
    ++calls;
    ++writes;
    cells_written += static_cast<int>(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) put({first.column + static_cast<int>(i), first.row}, cells[i]);
  }
  void scroll_up(WindowsConsoleCell fill) override {
    ++calls;
    ++scrolls;
    for (int row = 1; row < kRows; ++row)
      for (int column = 1; column <= kColumns; ++column) put({column, row}, at(column, row + 1));
    for (int column = 1; column <= kColumns; ++column) put({column, kRows}, fill);
  }
  void place_cursor(Position where) override {
    ++calls;
    cursor = where;
  }
  void blank_outside(std::uint16_t attributes) override {
    ++calls;
    ++outside_blanks;
    for (int row = 1; row <= rows_; ++row)
      for (int column = 1; column <= columns_; ++column)
        if (column > kColumns || row > kRows) put({column, row}, WindowsConsoleCell{u' ', attributes});
  }
  void blank_window(std::uint16_t attributes) override {
    ++calls;
    ++window_blanks;
    std::fill(cells_.begin(), cells_.end(), WindowsConsoleCell{u' ', attributes});
  }

  WindowsConsoleCell at(int column, int row) const { return cells_[index(column, row)]; }
  // The glyphs of a row of the window, as UTF-16.
  std::u16string row_text(int row) const {
    std::u16string text;
    for (int column = 1; column <= columns_; ++column) text += at(column, row).glyph;
    return text;
  }
  void reset_counts() { calls = writes = cells_written = scrolls = outside_blanks = window_blanks = 0; }

  int calls = 0, writes = 0, cells_written = 0, scrolls = 0, outside_blanks = 0, window_blanks = 0;
  Position cursor{0, 0};

 private:
  std::size_t index(int column, int row) const { return static_cast<std::size_t>((row - 1) * columns_ + column - 1); }
  void put(Position p, WindowsConsoleCell cell) {
    // Cells past the window's edge are lost, as the console clips them.
    if (p.column >= 1 && p.column <= columns_ && p.row >= 1 && p.row <= rows_) cells_[index(p.column, p.row)] = cell;
  }

  int columns_, rows_;
  std::vector<WindowsConsoleCell> cells_;
};

}  // namespace quelmoth::testing

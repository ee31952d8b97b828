#pragma once
// The PC text screen as the game sees it: 25 rows of 80 cells, each a code
// page 866 byte and an attribute byte, plus the cursor and current colour.

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/pc_colors.h"

namespace quelmoth {

constexpr int kColumns = 80;
constexpr int kRows = 25;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = kLightGreyOnBlack;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Columns and rows count from 1, as on the game's screen.
struct Position {
  int column = 1;
  int row = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

class ScreenModel {
 public:
  Cell& at(int column, int row) { return cells_[from_one(row)][from_one(column)]; }
  const Cell& at(int column, int row) const { return cells_[from_one(row)][from_one(column)]; }

  void fill(Cell cell) {
    for (auto& r : cells_) r.fill(cell);
  }

  // Rows 2..25 move up one row; the new bottom row is blanks in `blank_attr`.
  void scroll_up(std::uint8_t blank_attr) {
    for (std::size_t r = 0; r + 1 < cells_.size(); ++r) cells_[r] = cells_[r + 1];
    cells_.back().fill(Cell{' ', blank_attr});
  }

  Position cursor;
  std::uint8_t attr = kLightGreyOnBlack;

 private:
  // A column or row, counted from 1, as an index from 0.
  static constexpr std::size_t from_one(int n) { return static_cast<std::size_t>(n - 1); }

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
};

}  // namespace quelmoth

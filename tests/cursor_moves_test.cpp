// Cursor moves: the shortest choice in a few telling cases, and on a real
// emulator every move lands where it should, also from past column 80.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "platform/terminal/output/cursor_moves.h"
#include "tests/support/vterm_terminal.h"

namespace quelmoth::testing {
namespace {

std::string cup(Position p) { return "\x1b[" + std::to_string(p.row) + ";" + std::to_string(p.column) + "H"; }

TEST(CursorMoves, ShortestInTellingCases) {
  struct Case {
    std::optional<Position> from;
    Position to;
    const char* bytes;
  };
  const Case cases[] = {
      {Position{7, 3}, {7, 3}, ""},
      {std::nullopt, {1, 1}, "\x1b[H"},
      {std::nullopt, {7, 3}, "\x1b[3;7H"},
      {std::nullopt, {1, 12}, "\x1b[12H"},
      {Position{30, 5}, {1, 5}, "\r"},
      {Position{30, 5}, {29, 5}, "\b"},
      {Position{30, 5}, {20, 5}, "\x1b[10D"},
      {Position{30, 5}, {31, 5}, "\x1b[C"},
      {Position{30, 5}, {30, 6}, "\n"},
      {Position{30, 5}, {30, 4}, "\x1bM"},
      {Position{30, 5}, {1, 7}, "\r\n\n"},
      {Position{30, 5}, {45, 20}, "\x1b[20;45H"},
      // Past column 80 the column is set outright, never counted.
      {Position{81, 3}, {1, 4}, "\r\n"},
      {Position{81, 25}, {1, 25}, "\r"},
      {Position{81, 5}, {79, 5}, "\x1b[79G"},
      {Position{81, 5}, {2, 5}, "\r\x1b[C"},
  };
  for (const Case& c : cases) {
    std::string from = c.from ? std::to_string(c.from->column) + "," + std::to_string(c.from->row) : "unknown";
    EXPECT_EQ(cursor_move(c.from, c.to), c.bytes) << "from " << from << " to " << c.to.column << "," << c.to.row;
  }
}

// From anywhere in the game's screen, or past its last column (a glyph just
// written in column 80: pending wrap on an 80-column terminal, column 81 on
// a wider one), to anywhere in it.
TEST(CursorMoves, LandOnTheTargetInAnEmulatorAndAreNoLongerThanCup) {
  std::mt19937 rng(866);
  for (int columns : {80, 100}) {
    VtermTerminal term(columns, 30);
    for (int i = 0; i < 3000; ++i) {
      Position from{1 + static_cast<int>(rng() % 81), 1 + static_cast<int>(rng() % 25)};
      Position to{1 + static_cast<int>(rng() % 80), 1 + static_cast<int>(rng() % 25)};
      if (from.column > 80) {
        term.feed("\x1b[" + std::to_string(from.row) + ";80Hx");
      } else {
        term.feed(cup(from));
      }
      std::string move = cursor_move(from, to);
      term.feed(move);
      ASSERT_EQ(term.cursor(), to) << columns << " columns, from " << from.column << "," << from.row << " to "
                                   << to.column << "," << to.row;
      ASSERT_LE(move.size(), cup(to).size());
    }
  }
}

}  // namespace
}  // namespace quelmoth::testing

#pragma once
// The shortest bytes that take the terminal's cursor from one cell to another.

#include <optional>
#include <string>

#include "console/screen_model.h"

namespace quelmoth {

// `to` is a cell of the game's 80x25 screen. `from` is where the terminal's
// cursor stands, or nothing when that is unknown (then only an absolute
// move will do). A `from` column beyond kColumns means the cursor is past
// the game's last column: after a glyph in column 80 an 80-column terminal
// is in its pending-wrap state while a wider one stands in column 81, so
// from there only moves that set the column outright are safe.
// Moves never cross row 25 downwards, so a line feed among them never scrolls.
std::string cursor_move(std::optional<Position> from, Position to);

}  // namespace quelmoth

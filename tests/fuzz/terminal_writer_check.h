#pragma once

#include <string_view>

namespace quelmoth::fuzzing {

// The input as a terminal (size, colour depth, whether it erases in the
// current background, where its cursor stands) and a run of console
// operations (format in the source). The writer's bytes go into a real
// terminal emulator, and at every wait of the game the terminal must show
// the model: every cell of the 80x25 screen with its glyph and colours,
// blanks beside and below it, the cursor in its place and visible, no row
// below the game scrolled.
void check_terminal_writer(std::string_view input);

}  // namespace quelmoth::fuzzing

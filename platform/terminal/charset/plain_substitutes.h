#pragma once
// What a terminal whose charset lacks a PC glyph shows in its place: one
// ASCII character of a similar look, so that every cell stays one column
// wide and the screen's layout holds.

namespace quelmoth {

// '?' for a character with no look-alike.
char plain_substitute(char32_t glyph);

}  // namespace quelmoth

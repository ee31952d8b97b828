#pragma once
// What a terminal or a console window smaller than the game's 80x25 screen
// shows instead of the game, until it is big enough again.

#include <string>
#include <vector>

#include "console/screen_model.h"

namespace quelmoth {

struct NoticeLine {
  Position at;       // in the window, 1-based
  std::string text;  // code page 866, cut at the window's right edge
};

// Whether a window of `columns` x `rows` cells holds the game's 80x25
// screen; a smaller one shows the notice instead, and the game waits.
constexpr bool holds_game_screen(int columns, int rows) { return columns >= kColumns && rows >= kRows; }

// The notice, in Russian then in English, each line centred on a window
// of `columns` x `rows` and ending in that size; as many lines as there are rows, and a line wider
// than the window starts in column 1 and is cut, never wrapped.
std::vector<NoticeLine> size_notice(int columns, int rows);

}  // namespace quelmoth

// The notice for a window too small for the 80x25 screen, for the page to
// show in its place: the same words in every front end.

#include <emscripten.h>

#include <string>

#include "console/cp866.h"
#include "console/size_notice.h"

// The notice's lines for a window of `columns` x `rows` cells of the
// smallest size, as UTF-8, one a line. The page calls it while the game
// waits; it touches nothing of the game.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quelmoth_size_notice(int columns, int rows) {
  static std::string text;
  text.clear();
  for (const quelmoth::NoticeLine& line : quelmoth::size_notice(columns, rows)) {
    if (!text.empty()) text += '\n';
    text += quelmoth::cp866_to_utf8(line.text);
  }
  return text.c_str();
}

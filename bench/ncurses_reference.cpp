// The reference for the main screen's bytes: ncurses drawing the same
// screens on xterm-256color, each with erase() and every cell that is not
// a black blank, then refresh(), as a curses program redraws a screen.

#include <curses.h>

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <map>

#include "bench/figures.h"
#include "console/cp866.h"
#include "console/pc_colors.h"

namespace quelmoth::bench {
namespace {

// The cube and grey-ramp entries the game uses on xterm-256color.
constexpr int kIndexOfPc[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

}  // namespace

std::vector<std::size_t> ncurses_bytes(const std::vector<ScreenModel>& screens) {
  std::setlocale(LC_ALL, "C.UTF-8");
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::fopen("/dev/null", "r");
  std::vector<std::size_t> bytes;
  if (out == nullptr || in == nullptr) return bytes;
  use_env(TRUE);
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  SCREEN* screen = newterm("xterm-256color", out, in);
  if (screen == nullptr) return bytes;
  start_color();
  std::map<int, short> pairs;  // by PC attribute without blink
  auto pair_of = [&](std::uint8_t attr) {
    int key = attr & ~kBlinkBit;
    auto [at, added] = pairs.try_emplace(key, static_cast<short>(pairs.size() + 1));
    if (added) init_pair(at->second, static_cast<short>(kIndexOfPc[foreground_of(attr)]), static_cast<short>(kIndexOfPc[background_of(attr)]));
    return at->second;
  };
  for (const ScreenModel& model : screens) {
    std::fflush(out);
    long before = std::ftell(out);
    erase();
    for (int row = 1; row <= kRows; ++row)
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = model.at(column, row);
        char32_t glyph = cp866_to_unicode(cell.ch);
        if (glyph == U' ' && background_of(cell.attr) == kBlack) continue;
        wchar_t text[2] = {static_cast<wchar_t>(glyph), 0};
        cchar_t c;
        setcchar(&c, text, blinks(cell.attr) ? A_BLINK : A_NORMAL, pair_of(cell.attr), nullptr);
        mvadd_wch(row - 1, column - 1, &c);
      }
    move(model.cursor.row - 1, model.cursor.column - 1);
    refresh();
    std::fflush(out);
    bytes.push_back(static_cast<std::size_t>(std::ftell(out) - before));
  }
  endwin();
  delscreen(screen);
  std::fclose(in);
  std::fclose(out);
  return bytes;
}

}  // namespace quelmoth::bench

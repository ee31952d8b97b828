#pragma once
// The game of the examples, written out once: a state whose fields all
// differ, so that a value landing in the wrong field shows, and its saved
// file.

#include <string>

#include "model/game_state.h"

namespace quelmoth::testing {

// 17.6.2004, money 987; the saved file below holds all but the date.
inline GameState example_state() {
  GameState s;
  s.day = 17;
  s.month = 6;
  s.year = 2004;
  s.money = 987;
  s.buy_price = {250, 310, 207, 33, 41};
  s.sell_price = {180, 299, 160};
  s.stock = {3, 1, 0, 12, 9};
  return s;
}

// The example's 14 values in the file's order, CR LF after each.
inline const std::string kExampleFile =
    "3\r\n250\r\n1\r\n310\r\n0\r\n207\r\n12\r\n33\r\n9\r\n41\r\n180\r\n299\r\n160\r\n987\r\n";

// The example on a new game's first day, 1.1.2003, with more money and
// stock, so that each trading screen has something to offer (1500 buys 6
// pistols at 250).
inline GameState trading_state() {
  GameState s = example_state();
  s.day = 1;
  s.month = 1;
  s.year = 2003;
  s.money = 1500;
  s.stock = {3, 4, 0, 12, 40};
  return s;
}

}  // namespace quelmoth::testing

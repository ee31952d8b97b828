#pragma once
// Trading screens on the fakes: a game in a known state and helpers that run
// one screen on scripted keys.

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/game.h"
#include "tests/support/example_game.h"
#include "tests/support/game_fixture.h"
#include "trade/buying.h"
#include "trade/production.h"
#include "trade/selling.h"

namespace quelmoth::testing {

class TradeFixture : public GameFixture {
 protected:
  TradeFixture() {
    console.open_console();
    state = trading_state();
  }

  // Each types `keys` and runs the screen; true when the screen returned,
  // false when it still waits for a key.
  bool buying(std::string_view keys) { return on(run_buying, keys); }
  bool selling(std::string_view keys) { return on(run_selling, keys); }

  bool on(void (*screen)(Game&), std::string_view keys) {
    type(keys);
    return run([&] { screen(game); });
  }
};

// A test name made of a case's description, for tables of cases.
inline std::string case_name(std::string_view what, std::size_t index) {
  std::string name;
  for (char c : what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name + "_" + std::to_string(index);
}

}  // namespace quelmoth::testing

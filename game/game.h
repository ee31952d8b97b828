#pragma once
// The context every game operation works on: the one console, the one
// generator and the one GameState of the run.

#include "console/console.h"
#include "model/game_state.h"
#include "model/random.h"

namespace quelmoth {

struct Game {
  Console& console;
  Random& random;
  GameState& state;
};

}  // namespace quelmoth

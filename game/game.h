#pragma once
// The context every game operation works on: the one console, the one
// generator, the one GameState of the run, and where saved games live.

#include "console/console.h"
#include "game/saved_file_store.h"
#include "model/game_state.h"
#include "model/random.h"

namespace quelmoth {

struct Game {
  Console& console;
  Random& random;
  GameState& state;
  SavedFileStore& files;
};

}  // namespace quelmoth

#pragma once

#include "model/game_state.h"

namespace quelmoth {

// One day on. Every month has 31 days; there are no leap years.
void step_calendar(GameState& state);

}  // namespace quelmoth

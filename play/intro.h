#pragma once

#include "game/game.h"

namespace quelmoth {

// The opening: a rain of random characters over whatever the screen shows,
// a pause, the blinking welcome line, another pause. Reads no keys, so keys
// pressed meanwhile wait for the command loop.
void play_intro(Game& game);

}  // namespace quelmoth

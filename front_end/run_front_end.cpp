/*
 * Assembles one run's game on the given devices and plays it to its end.
 */
#include "front_end/run_front_end.h"

#include "console/console.h"
#include "game/game.h"
#include "model/game_state.h"
#include "model/random.h"
#include "play/startup.h"

namespace quelmoth {

void run_front_end(const FrontEndDevices& devices) {
  Console console(devices.display, devices.keyboard, devices.clock, devices.speaker);
  ClockSeededRandom random;
  GameState state;
  // Game holds references, so these locals must outlive run_game.
  Game game{console, random, state, devices.files};
  run_game(game);
}

}  // namespace quelmoth

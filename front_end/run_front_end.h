#pragma once
// The game on a front end's devices: a main() makes its devices, hands them
// here, and maps how the game ended to its platform's exit.

#include "console/clock.h"
#include "console/display.h"
#include "console/keyboard.h"
#include "console/speaker.h"
#include "game/saved_file_store.h"

namespace quelmoth {

struct FrontEndDevices {
  Display& display;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
  SavedFileStore& files;
};

// Builds the console, the clock-seeded generator and the one GameState of
// the run on `devices`, and plays from the intro on. Returns after Esc on
// the main screen; any other end comes as GameEnds from a device's wait.
void run_front_end(const FrontEndDevices& devices);

}  // namespace quelmoth

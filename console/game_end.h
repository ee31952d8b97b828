#pragma once
// How a game ends. Esc on the main screen returns from the game; every other
// way unwinds it to main() as a GameEnds, so that each device is put back
// on the way out (the terminal's settings, the console's mode), and main()
// then ends the program as its platform expects.

#include <cstdint>

namespace quelmoth {

enum class EndCause : std::uint8_t {
  Esc,        // the player left from the main screen
  Interrupt,  // Ctrl-C or Ctrl-Break
  HangUp,     // the terminal went away, or its window was closed
  Signal,     // asked from outside to end: kill, a log-off, a shut-down
};

// Thrown by a device's wait, never caught by the game itself.
struct GameEnds {
  EndCause cause;
  // The platform's own number for what came: the POSIX signal, the Windows
  // console event; 0 when nothing came (a terminal gone under nohup).
  int platform_code = 0;
};

}  // namespace quelmoth

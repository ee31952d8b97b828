#pragma once

#include <stdexcept>

namespace quelmoth {

// The game cannot run on what it was started on; the message is one line
// for standard error.
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Unwinds the game to main() so that the terminal is restored on the way
// out, then the program ends with `status`.
struct ProgramExit {
  int status;
};

// Unwinds the game to main() after a signal that ends it, so that the
// terminal is restored on the way out; main() then ends the process by
// that same signal (SignalWatch::end_by).
struct SignalExit {
  int signal;
};

}  // namespace quelmoth

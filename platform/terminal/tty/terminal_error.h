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

}  // namespace quelmoth

#pragma once

#include <stdexcept>

namespace quelmoth {

// The game cannot run on what it was started on; the message is one line
// for standard error.
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace quelmoth

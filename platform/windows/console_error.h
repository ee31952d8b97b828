#pragma once

#include <stdexcept>

namespace quelmoth {

// The game cannot run on what it was started on, or the console went away;
// the message is one line for standard error.
struct ConsoleError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Unwinds the game to main() after Ctrl-C, Ctrl-Break, the closing of the
// window, a log-off or a shut-down, so that the console is restored on the
// way out; main() then ends as Windows programs end on Ctrl-C.
struct InterruptExit {
  unsigned long console_event;  // CTRL_C_EVENT and its kin
};

// The exit status of a program that Ctrl-C ended (STATUS_CONTROL_C_EXIT),
// which cmd.exe and PowerShell report as an interruption.
inline constexpr unsigned long kInterruptedStatus = 0xC000013A;

}  // namespace quelmoth

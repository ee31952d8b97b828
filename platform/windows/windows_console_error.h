#pragma once

#include <stdexcept>

namespace quelmoth {

// The game cannot run on what it was started on, or the console went away;
// the message is one line for standard error.
struct WindowsConsoleError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The exit status of a program that Ctrl-C ended (STATUS_CONTROL_C_EXIT),
// which cmd.exe and PowerShell report as an interruption.
inline constexpr unsigned long kInterruptedStatus = 0xC000013A;

}  // namespace quelmoth

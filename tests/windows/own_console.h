#pragma once
// For programs that need a console of their own under wine: CTest and
// scripts run them with their output in a pipe, and then they have none.

namespace quelmoth::testing {

// Whether the program has a console (CONOUT$ opens).
bool has_console();

// Runs the program again, with the same command line, in a console of its
// own that no window shows, its output going where this one's goes; the
// exit status is the run's.
int run_in_a_console_of_its_own();

}  // namespace quelmoth::testing

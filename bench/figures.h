#pragma once
// The sections of the benchmark; each prints its figures and checks nothing.

namespace quelmoth::bench {

// Bytes per rain character and per main-screen redraw, from the terminal writer.
void print_terminal_bytes();

// The built game in a pseudo-terminal: time to its first output, processor
// time while it waits 5 s for a key and through the intro's 34 s pause
// (unless `with_pause` is false), and its peak memory.
void print_process_figures(bool with_pause);

// Instructions of a scripted game of 1,000 commands on the test devices,
// counted by valgrind's callgrind.
void print_instruction_counts();

}  // namespace quelmoth::bench

// Prints the game's figures: terminal bytes, processor time, start-up time,
// memory, instruction counts, and the Windows build's under wine. `--quick` leaves out the 34 s pause.

#include <cstdio>
#include <cstring>

#include "bench/figures.h"

int main(int argc, char** argv) {
  bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
  std::printf("== Terminal output\n");
  quelmoth::bench::print_terminal_bytes();
  std::printf("\n== The built game in a pseudo-terminal\n");
  std::fflush(stdout);
  quelmoth::bench::print_process_figures(!quick);
  std::printf("\n== Instructions (valgrind --tool=callgrind)\n");
  std::fflush(stdout);
  quelmoth::bench::print_instruction_counts();
  std::printf("\n== The Windows console, under wine\n");
  std::fflush(stdout);
  quelmoth::bench::print_windows_figures();
  return 0;
}

// Prints the game's figures: terminal bytes, processor time, start-up time,
// memory, instruction counts, the Windows build's under wine, and the window's.
// `--quick` leaves out the 34 s pause; `--window` prints the window's alone.

#include <cstdio>
#include <cstring>

#include "bench/figures.h"

int main(int argc, char** argv) {
  bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
#ifdef QUELMOTH_WINDOW_FIGURES
  // The window's section alone.
  if (argc > 1 && std::strcmp(argv[1], "--window") == 0) {
    quelmoth::bench::print_window_figures();
    return 0;
  }
#endif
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
#ifdef QUELMOTH_WINDOW_FIGURES
  std::printf("\n== The game in its own window, under Xvfb\n");
  std::fflush(stdout);
  quelmoth::bench::print_window_figures();
#endif
  return 0;
}

// libFuzzer target: see check_terminal_writer for what it holds the game to.

#include "tests/fuzz/fuzz_entry.h"
#include "tests/fuzz/terminal_writer_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return quelmoth::fuzzing::run_fuzz_check(quelmoth::fuzzing::check_terminal_writer, data, size);
}

// libFuzzer target: see check_whole_game for what it holds the game to.

#include "tests/fuzz/fuzz_entry.h"
#include "tests/fuzz/whole_game_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return quelmoth::fuzzing::run_fuzz_check(quelmoth::fuzzing::check_whole_game, data, size);
}

// libFuzzer target: see check_typed_charset for what it holds the game to.

#include "tests/fuzz/fuzz_entry.h"
#include "tests/fuzz/typed_charset_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return quelmoth::fuzzing::run_fuzz_check(quelmoth::fuzzing::check_typed_charset, data, size);
}

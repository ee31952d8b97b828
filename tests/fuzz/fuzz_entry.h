#pragma once
// What each libFuzzer entry point does with its input: runs the target's
// check and aborts on a broken property, which libFuzzer then reports
// (and keeps the input) like any crash.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/property.h"

namespace quelmoth::fuzzing {

template <class Check>
int run_fuzz_check(Check check, const std::uint8_t* data, std::size_t size) {
  try {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const PropertyViolation& e) {
    std::fprintf(stderr, "property violated: %s\n", e.what());
    std::abort();
  }
  return 0;
}

}  // namespace quelmoth::fuzzing

#pragma once
// A property of the game that an input broke. The fuzz targets turn it
// into a crash report; the regression tests into a failed test.

#include <stdexcept>
#include <string>

namespace quelmoth::fuzzing {

struct PropertyViolation : std::logic_error {
  using std::logic_error::logic_error;
};

// `what` is a literal: the checks run millions of times and only build a
// message when one fails.
inline void require(bool holds, const char* what) {
  if (!holds) throw PropertyViolation(what);
}

}  // namespace quelmoth::fuzzing

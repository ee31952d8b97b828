// GoogleTest's main for the tests of the Windows console's devices, which
// need a console. Run from a console window they use it; run with none (by
// CTest under wine, whose output is a pipe) they run in one of their own.

#include <gtest/gtest.h>

#include "tests/windows/own_console.h"

int main(int argc, char** argv) {
  if (!quelmoth::testing::has_console()) return quelmoth::testing::run_in_a_console_of_its_own();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

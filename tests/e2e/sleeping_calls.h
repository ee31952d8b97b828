#pragma once
// The numbers that /proc/PID/syscall shows while a program of this build
// sleeps in write() or waits in poll() or ppoll(). They are the kernel's
// own numbering, which differs between architectures (arm64 and riscv64
// have no poll call: their C library's poll() is ppoll) and is the host's
// when the programs run under an emulator, so they are read off children
// that sleep in each, once.

#include <vector>

namespace quelmoth::testing {

struct SleepingCalls {
  long write = -1;
  std::vector<long> waits;  // poll()'s and ppoll()'s; the same number where they are one call
};

const SleepingCalls& sleeping_calls();

}  // namespace quelmoth::testing

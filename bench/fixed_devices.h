#pragma once
// Devices for the benchmarks that count a scripted game's output: a clock
// whose pauses pass at once and draws that are the same on every run.

#include <algorithm>
#include <cstdint>
#include <random>

#include "console/clock.h"
#include "model/random.h"

namespace quelmoth {

class InstantClock : public Clock {
 public:
  std::uint64_t now_ms() override { return now_; }
  void sleep_until(std::uint64_t deadline_ms) override { now_ = std::max(now_, deadline_ms); }

 private:
  std::uint64_t now_ = 0;
};

// The same draws on every run.
class FixedSeedRandom : public Random {
 public:
  std::uint16_t random_below(std::uint16_t n) override { return static_cast<std::uint16_t>(engine_() % n); }
  void reseed_from_clock() override { engine_.seed(20030417); }

 private:
  std::mt19937 engine_;
};

}  // namespace quelmoth

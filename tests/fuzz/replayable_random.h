#pragma once
// A generator for fuzzing: every seeding starts a known stream, so an
// input replays exactly, and a second copy of it can predict the first.

#include <cstdint>

#include "model/random.h"

namespace quelmoth::fuzzing {

class ReplayableRandom : public Random {
 public:
  std::uint16_t random_below(std::uint16_t n) override {
    ++draws;
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;  // Knuth's MMIX step
    return static_cast<std::uint16_t>((state_ >> 33) % n);
  }
  // The n-th seeding of a run always starts the same stream. The first is
  // the intro's: its stream opens with a 0, the shortest rain (14000
  // characters), which keeps each run of the whole game quick.
  void reseed_from_clock() override {
    ++seedings;
    state_ = seedings == 1 ? kShortRainSeed : 0x9E3779B97F4A7C15u * seedings;
  }

  std::uint64_t draws = 0;
  std::uint64_t seedings = 0;

 private:
  static constexpr std::uint64_t kShortRainSeed = 42368;
  std::uint64_t state_ = 0;
};

}  // namespace quelmoth::fuzzing

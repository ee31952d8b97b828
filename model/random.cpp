#include "model/random.h"

#include <chrono>

namespace quelmoth {
namespace {

std::mt19937 seeded_from_clock() {
  // Time of day, to the nanosecond: two seedings a fraction of a second
  // apart still give different games.
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
  std::seed_seq seq{static_cast<std::uint32_t>(ns), static_cast<std::uint32_t>(ns >> 32)};
  return std::mt19937(seq);
}

}  // namespace

ClockSeededRandom::ClockSeededRandom() : engine_(seeded_from_clock()) {}

std::uint16_t ClockSeededRandom::random_below(std::uint16_t n) {
  if (n == 0) return 0;
  return static_cast<std::uint16_t>(
      std::uniform_int_distribution<unsigned>(0, n - 1u)(engine_));
}

void ClockSeededRandom::reseed_from_clock() { engine_ = seeded_from_clock(); }

}  // namespace quelmoth

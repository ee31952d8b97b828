#pragma once

#include <cstdint>
#include <random>

namespace quelmoth {

// The pseudo-random generator the market and the intro draw from.
class Random {
 public:
  virtual ~Random() = default;
  // Uniform over 0 .. n-1; n is at least 1.
  virtual std::uint16_t random_below(std::uint16_t n) = 0;
  virtual void reseed_from_clock() = 0;
};

// A standard engine seeded from the time of day, from the start and again
// at each reseed_from_clock.
class ClockSeededRandom : public Random {
 public:
  ClockSeededRandom();
  std::uint16_t random_below(std::uint16_t n) override;
  void reseed_from_clock() override;

 private:
  std::mt19937 engine_;
};

}  // namespace quelmoth

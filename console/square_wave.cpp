/*
 * Turns a pitch into samples by stepping a phase counter modulo the sample rate.
 */
#include "console/square_wave.h"

#include <algorithm>

namespace quelmoth {

void SquareWave::start(std::uint16_t hertz) {
  if (!sounding()) phase_ = 0;
  hertz_ = hertz;
}

void SquareWave::fill(std::span<std::int16_t> samples) {
  if (!sounding() || rate_ == 0) {
    std::fill(samples.begin(), samples.end(), std::int16_t{0});
    return;
  }
  for (std::int16_t& s : samples) {
    // Doubling the phase finds the half-period without rounding an odd rate.
    s = 2 * phase_ < rate_ ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
    phase_ = (phase_ + hertz_) % rate_;
  }
}

}  // namespace quelmoth

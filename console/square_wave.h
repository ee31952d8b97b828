#pragma once
// The PC speaker's sound as samples: a square wave, full high for the first
// half of each period and full low for the second, or silence.

#include <cstdint>
#include <span>

namespace quelmoth {

class SquareWave {
 public:
  // A quarter of full scale: a square wave is loud for its level.
  static constexpr std::int16_t kAmplitude = 8192;

  explicit SquareWave(unsigned sample_rate) : rate_(sample_rate) {}

  // Starts a tone at the start of a high half-period. A tone that is
  // already sounding changes pitch without a jump in phase. 0 Hz is silence.
  void start(std::uint16_t hertz);
  void stop() { hertz_ = 0; }
  bool sounding() const { return hertz_ != 0; }
  unsigned sample_rate() const { return rate_; }

  // The next samples, mono, signed 16-bit. Consecutive calls continue the
  // wave exactly where the last one ended.
  void fill(std::span<std::int16_t> samples);

 private:
  unsigned rate_;
  std::uint16_t hertz_ = 0;
  // Position in the period, in units of 1/(rate) of a period: advancing it
  // by `hertz_` per sample keeps the average pitch exact when the period is
  // not a whole number of samples (200 Hz at 44100 Hz is 220.5 samples).
  std::uint64_t phase_ = 0;
};

}  // namespace quelmoth

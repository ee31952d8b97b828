// The tone's samples, without a sound device.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/square_wave.h"

namespace quelmoth::testing {
namespace {

constexpr std::int16_t kHigh = SquareWave::kAmplitude;
constexpr std::int16_t kLow = -SquareWave::kAmplitude;

// `fill` moves the wave on, so successive calls return successive stretches of the same tone, not
// the same samples again.
std::vector<std::int16_t> next_samples(SquareWave& wave, std::size_t count) {
  std::vector<std::int16_t> samples(count);
  wave.fill(samples);
  return samples;
}

TEST(SquareWaveTest, OneSecondHoldsExactlyTheCyclesOfThePitch) {
  struct Case {
    unsigned rate;
    std::uint16_t hertz;
  };
  // 200 Hz is a whole 240 samples at 48000 Hz, but 220.5 at 44100 Hz.
  const Case cases[] = {{48000, 200}, {44100, 200}, {8000, 200}, {48000, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hertz << " Hz at " << c.rate << " Hz");
    SquareWave wave(c.rate);
    wave.start(c.hertz);
    const auto samples = next_samples(wave, c.rate);

    ASSERT_EQ(samples.front(), kHigh) << "a tone begins with a high half";
    // The count starts at 1 because the first sample is already high: its rise has no sample
    // before it and the loop cannot see it. `runs` likewise starts with that one sample.
    int cycles = 1, high = 0, low = 0;
    std::vector<int> runs{1};
    for (std::size_t i = 0; i < samples.size(); ++i) {
      ASSERT_TRUE(samples[i] == kHigh || samples[i] == kLow) << "sample " << i;
      (samples[i] == kHigh ? high : low) += 1;
      if (i == 0) continue;
      if (samples[i] == samples[i - 1]) {
        ++runs.back();
      } else {
        runs.push_back(1);
        // Adds one on a step from low to high and nothing on the way down, so each full cycle
        // counts once.
        cycles += samples[i] == kHigh;
      }
    }
    EXPECT_EQ(cycles, c.hertz);
    // Every half-period is the ideal length to within one sample, so the
    // duty stays at one half.
    const double half = c.rate / (2.0 * c.hertz);
    runs.pop_back();  // the last run is cut off by the end of the second
    for (int run : runs) ASSERT_LT(std::abs(run - half), 1.0) << "half-period of " << run << " samples";
    // Allows an imbalance of one sample per cycle, as happens where a cycle has an odd number of
    // samples.
    EXPECT_LE(std::abs(high - low), static_cast<int>(c.hertz)) << high << " high, " << low << " low";
  }
}

TEST(SquareWaveTest, BuffersOfAnySizeContinueTheSameWave) {
  SquareWave whole(44100), pieces(44100);
  whole.start(200);
  pieces.start(200);
  const auto expected = next_samples(whole, 10000);

  std::vector<std::int16_t> joined;
  // The sizes add up to the 10000 samples of `expected`. Several end in the middle of a
  // half-period, so a wave that lost its place between calls would differ.
  for (std::size_t size : {1u, 479u, 480u, 1000u, 7u, 8033u}) {
    const auto part = next_samples(pieces, size);
    joined.insert(joined.end(), part.begin(), part.end());
  }
  EXPECT_EQ(joined, expected);
}

TEST(SquareWaveTest, SilentWhenOffAndEachToneStartsAfresh) {
  SquareWave wave(48000);
  EXPECT_EQ(next_samples(wave, 500), std::vector<std::int16_t>(500, 0)) << "never started";

  wave.start(200);
  // A cycle is 48000 / 200 = 240 samples, 120 high and 120 low, so 130 leaves the wave 10 samples
  // into the low half.
  next_samples(wave, 130);  // stop in the low half
  wave.stop();
  EXPECT_FALSE(wave.sounding());
  EXPECT_EQ(next_samples(wave, 1000), std::vector<std::int16_t>(1000, 0));

  wave.start(200);
  // Had the old position been kept, this would begin with the 110 low samples left over. A fresh
  // start gives exactly 120 high, then 120 low.
  auto restarted = next_samples(wave, 240);
  EXPECT_EQ(std::vector<std::int16_t>(restarted.begin(), restarted.begin() + 120), std::vector<std::int16_t>(120, kHigh));
  EXPECT_EQ(std::vector<std::int16_t>(restarted.begin() + 120, restarted.end()), std::vector<std::int16_t>(120, kLow));

  // The wave is still sounding here, so this also checks that 0 Hz ends a running tone.
  wave.start(0);
  EXPECT_EQ(next_samples(wave, 300), std::vector<std::int16_t>(300, 0)) << "0 Hz is silence";
}

}  // namespace
}  // namespace quelmoth::testing

#pragma once
// The tone as SDL's disk driver records it: raw 16-bit samples, written at
// the device's pace, from the tone's first sample.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/square_wave.h"
#include "platform/sdl/sdl_speaker.h"

namespace quelmoth::testing {

inline std::vector<std::int16_t> disk_recording(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> s(bytes.size() / 2);
  std::memcpy(s.data(), bytes.data(), s.size() * 2);
  return s;
}

// About half a second of the 200 Hz square wave: full high for the first
// half of each 240-sample period, full low for the second, from the first
// sample.
inline void expect_half_second_of_200_hz(const std::vector<std::int16_t>& s) {
  // The disk driver writes at the device's pace, by its own sleeps: about
  // the half second, less when the machine is busy.
  const double seconds = static_cast<double>(s.size()) / SdlSpeaker::kSampleRate;
  EXPECT_GT(seconds, 0.25);
  EXPECT_LT(seconds, 0.75);
  ASSERT_FALSE(s.empty());
  constexpr std::size_t kPeriod = SdlSpeaker::kSampleRate / 200;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::int16_t want = i % kPeriod < kPeriod / 2 ? SquareWave::kAmplitude : -SquareWave::kAmplitude;
    ASSERT_EQ(s[i], want) << "sample " << i;
  }
}

}  // namespace quelmoth::testing

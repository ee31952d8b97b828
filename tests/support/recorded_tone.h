#pragma once
// The Windows tone as ALSA's file plugin records it under wine
// (tests/windows/tone_to_file.conf.in): the WAV file read back, and the
// 200 Hz square wave checked sample by sample.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/square_wave.h"

namespace quelmoth::testing {

struct Recording {
  unsigned rate = 0, channels = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// A PCM WAV file as ALSA's file plugin writes it: "fmt " and "data" chunks.
inline Recording read_wav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  Recording r;
  auto u16 = [&](std::size_t at) { return static_cast<unsigned>(static_cast<std::uint8_t>(bytes[at]) |
                                                                static_cast<std::uint8_t>(bytes[at + 1]) << 8); };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  std::size_t at = 12;  // past "RIFF", its size and "WAVE"
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = u32(at + 4);
    if (id == "fmt " && at + 24 <= bytes.size()) {
      r.channels = u16(at + 10);
      r.rate = u32(at + 12);
      r.bits = u16(at + 22);
    } else if (id == "data") {
      // A stream still open has no final size yet: the rest of the file.
      for (std::size_t i = at + 8; i + 1 < bytes.size(); i += 2)
        r.samples.push_back(static_cast<std::int16_t>(u16(i)));
      break;
    }
    at += 8 + size;
  }
  return r;
}

// The seconds of 200 Hz square wave in the recording, from its first
// sample that is not silence, checking every sample of it and the silence
// after it.
inline double seconds_of_200_hz(const Recording& r, unsigned rate) {
  EXPECT_EQ(r.rate, rate);
  EXPECT_EQ(r.channels, 1u);
  EXPECT_EQ(r.bits, 16u);
  std::size_t first = 0;
  while (first < r.samples.size() && r.samples[first] == 0) ++first;
  if (first == r.samples.size()) {
    ADD_FAILURE() << "no tone in the recording";
    return 0;
  }
  std::size_t end = first;
  while (end < r.samples.size() && r.samples[end] != 0) ++end;
  // 200 Hz: half a period high, half low (120 samples each at 48000 Hz),
  // from the tone's first sample to its last.
  const std::size_t half = rate / 400;
  for (std::size_t i = first; i < end; ++i) {
    const std::int16_t expected = (i - first) % (2 * half) < half ? SquareWave::kAmplitude : -SquareWave::kAmplitude;
    if (r.samples[i] != expected) {
      ADD_FAILURE() << "sample " << i - first << " of the tone is " << r.samples[i];
      return 0;
    }
  }
  for (std::size_t i = end; i < r.samples.size(); ++i) {
    if (r.samples[i] != 0) {
      ADD_FAILURE() << "a tone after tone_off, " << i - end << " samples after";
      return 0;
    }
  }
  return static_cast<double>(end - first) / r.rate;
}

}  // namespace quelmoth::testing

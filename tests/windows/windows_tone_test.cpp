// The tone through waveOut, recorded under wine: wine's ALSA driver plays
// it on ALSA's file plugin (tone_to_file.conf.in), and the test reads the
// WAV file back. CTest runs it in a wine prefix whose sound driver is ALSA
// (WindowsTone.RecordedThroughAlsa), with QUELMOTH_TONE_RECORDING naming
// the file.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/square_wave.h"
#include "platform/windows/windows_speaker.h"

namespace quelmoth {
namespace {

struct Recording {
  unsigned rate = 0, channels = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// A PCM WAV file as ALSA's file plugin writes it: "fmt " and "data" chunks.
Recording read_wav(const std::string& path) {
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
double seconds_of_200_hz(const Recording& r) {
  EXPECT_EQ(r.rate, WindowsSpeaker::kSampleRate);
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
  // 200 Hz at 48000 Hz: 120 samples high, 120 low, from the tone's first
  // sample to its last.
  for (std::size_t i = first; i < end; ++i) {
    const std::int16_t expected = (i - first) % 240 < 120 ? SquareWave::kAmplitude : -SquareWave::kAmplitude;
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

const char* recording_path() {
  const char* recording = std::getenv("QUELMOTH_TONE_RECORDING");
  if (recording != nullptr) DeleteFileA(recording);  // nothing of an earlier run
  return recording;
}

TEST(WindowsTone, RecordedThroughAlsaIsA200HzSquareWaveForAboutHalfASecond) {
  const char* recording = recording_path();
  ASSERT_NE(recording, nullptr) << "run by CTest as WindowsTone.RecordedThroughAlsa";
  {
    WindowsSpeaker speaker;
    ASSERT_EQ(speaker.device(), WindowsSpeaker::Device::WaveOut) << "wine's ALSA driver gave no wave device";
    Sleep(100);
    speaker.tone_on(200);
    Sleep(500);
    speaker.tone_off();
    Sleep(300);  // the stream goes on meanwhile: with silence
  }
  // No card keeps the pace here, so the length is the tone's only roughly:
  // what was queued by the time tone_off stopped it.
  const double seconds = seconds_of_200_hz(read_wav(recording));
  EXPECT_GT(seconds, 0.4);
  EXPECT_LT(seconds, 1.0);
}

// The fast-clock twin's beep: tone_off comes straight after tone_on.
TEST(WindowsTone, ATurnedOffAtOnceStillSoundsItsShortestLength) {
  const char* recording = recording_path();
  ASSERT_NE(recording, nullptr) << "run by CTest as WindowsTone.RecordedThroughAlsa";
  {
    WindowsSpeaker speaker;
    ASSERT_EQ(speaker.device(), WindowsSpeaker::Device::WaveOut) << "wine's ALSA driver gave no wave device";
    Sleep(100);
    speaker.tone_on(200);
    speaker.tone_off();
    Sleep(500);
  }
  const double seconds = seconds_of_200_hz(read_wav(recording));
  EXPECT_GT(seconds, 0.8 * WindowsSpeaker::kShortestToneMs / 1000.0);
  EXPECT_LT(seconds, 0.4) << "the shortest length, not the half second of a real beep";
}

}  // namespace
}  // namespace quelmoth

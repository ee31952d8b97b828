// The tone through waveOut, recorded under wine: wine's ALSA driver plays
// it on ALSA's file plugin (tone_to_file.conf.in), and the test reads the
// WAV file back. CTest runs it in a wine prefix whose sound driver is ALSA
// (WindowsTone.RecordedThroughAlsa), with QUELMOTH_TONE_RECORDING naming
// the file.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/windows/windows_speaker.h"
#include "tests/support/recorded_tone.h"

namespace quelmoth {
namespace {

using testing::read_wav;
using testing::seconds_of_200_hz;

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
  const double seconds = seconds_of_200_hz(read_wav(recording), WindowsSpeaker::kSampleRate);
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
  const double seconds = seconds_of_200_hz(read_wav(recording), WindowsSpeaker::kSampleRate);
  EXPECT_GT(seconds, 0.8 * WindowsSpeaker::kShortestToneMs / 1000.0);
  EXPECT_LT(seconds, 0.4) << "the shortest length, not the half second of a real beep";
}

}  // namespace
}  // namespace quelmoth

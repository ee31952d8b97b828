// The Windows tone: which device it takes, and that the game never waits
// for it.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

#include "platform/windows/windows_speaker.h"

namespace quelmoth {
namespace {

using namespace std::chrono_literals;

// The expected device is worked out from the number of wave devices on the machine, so the test
// holds with and without a sound card.
TEST(WindowsSpeaker, TakesTheWaveDeviceWhereThereIsOneAndBeepElsewhere) {
  WindowsSpeaker speaker;
  const WindowsSpeaker::Device expected =
      waveOutGetNumDevs() > 0 ? WindowsSpeaker::Device::WaveOut : WindowsSpeaker::Device::Beep;
  EXPECT_EQ(speaker.device(), expected);
  // Passing false rules out the wave device even where there is one.
  WindowsSpeaker beep_only(false);
  EXPECT_EQ(beep_only.device(), WindowsSpeaker::Device::Beep);
}

// A tone_on or tone_off that waited for the device (a wave buffer of 10 ms,
// a beep's piece) would wait 2 s or more over these calls.
// The calls themselves take a few milliseconds, on a busy machine's
// wineserver too.
TEST(WindowsSpeaker, ToneOnAndOffNeverWait) {
  constexpr int kTones = 200;
  static_assert(kTones * WindowsSpeaker::kBufferMs >= 2000);
  for (bool wave_out : {true, false}) {
    SCOPED_TRACE(wave_out);
    WindowsSpeaker speaker(wave_out);
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < kTones; ++i) {
      speaker.tone_on(200);
      speaker.tone_off();
    }
    speaker.tone_on(200);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 1s);
    speaker.tone_off();
  }
}

TEST(WindowsSpeaker, EndsWhileATonePlays) {
  const auto began = std::chrono::steady_clock::now();
  {
    WindowsSpeaker speaker;
    speaker.device();
    // No tone_off follows, so the destructor at the end of this scope meets a tone still playing
    // and has to return within the two seconds.
    speaker.tone_on(200);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
}

}  // namespace
}  // namespace quelmoth

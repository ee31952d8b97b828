// The tone through SDL's audio, recorded by SDL's disk driver, which
// writes what the device plays into a file as raw samples at the
// device's pace.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_speaker.h"
#include "tests/sdl/disk_recording.h"

namespace quelmoth {
namespace {

// Steers SDL's audio to the disk driver through the environment, which has to be set before a test
// constructs its speaker.
class SdlSpeakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's
    // recordings.
    recording_ = std::filesystem::temp_directory_path() / ("quelmoth-tone-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
  }
  void TearDown() override {
    // Removing a file that does not exist is no error, as after the test that opens no device.
    std::filesystem::remove(recording_);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  std::vector<std::int16_t> samples() const { return testing::disk_recording(recording_); }

  std::filesystem::path recording_;
};

TEST_F(SdlSpeakerTest, PlaysTheTonesLengthOfA200HzSquareWave) {
  {
    // The inner block destroys the speaker before the recording is read.
    SdlSpeaker speaker;
    speaker.tone_on(200);
    // Half a second at 200 Hz is 100 periods of the wave.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    speaker.tone_off();
  }
  testing::expect_half_second_of_200_hz(samples());
}

TEST_F(SdlSpeakerTest, OpensNoDeviceWhileSilent) {
  {
    SdlSpeaker speaker;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Ending a tone that was not begun must open no device either.
    speaker.tone_off();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_FALSE(std::filesystem::exists(recording_)) << "the disk driver's file is made when a device opens";
}

}  // namespace
}  // namespace quelmoth

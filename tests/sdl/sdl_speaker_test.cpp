// The tone through SDL's audio, recorded by SDL's disk driver, which
// writes what the device plays into a file as raw samples at the
// device's pace.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "console/square_wave.h"
#include "platform/sdl/sdl_speaker.h"

namespace quelmoth {
namespace {

class SdlSpeakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recording_ = std::filesystem::temp_directory_path() / ("quelmoth-tone-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording_.c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::remove(recording_);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  std::vector<std::int16_t> samples() const {
    std::ifstream in(recording_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
  }

  std::filesystem::path recording_;
};

TEST_F(SdlSpeakerTest, PlaysTheTonesLengthOfA200HzSquareWave) {
  {
    SdlSpeaker speaker;
    speaker.tone_on(200);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    speaker.tone_off();
  }
  const std::vector<std::int16_t> s = samples();
  // The disk driver writes at the device's pace, by its own sleeps: about
  // the half second, less when the machine is busy.
  const double seconds = static_cast<double>(s.size()) / SdlSpeaker::kSampleRate;
  EXPECT_GT(seconds, 0.25);
  EXPECT_LT(seconds, 0.75);
  ASSERT_FALSE(s.empty());
  // Full high for the first half of each 240-sample period, full low for
  // the second, from the tone's first sample.
  constexpr std::size_t kPeriod = SdlSpeaker::kSampleRate / 200;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::int16_t want = i % kPeriod < kPeriod / 2 ? SquareWave::kAmplitude : -SquareWave::kAmplitude;
    ASSERT_EQ(s[i], want) << "sample " << i;
  }
}

TEST_F(SdlSpeakerTest, OpensNoDeviceWhileSilent) {
  {
    SdlSpeaker speaker;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    speaker.tone_off();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_FALSE(std::filesystem::exists(recording_)) << "the disk driver's file is made when a device opens";
}

}  // namespace
}  // namespace quelmoth

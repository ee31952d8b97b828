// The ALSA speaker end to end without a sound card: ALSA's file plugin
// writes what the speaker plays into a pipe, and the test reads it back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/speakers/alsa_speaker.h"
#include "console/square_wave.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;

// A named pipe that ALSA writes into, drained by a thread of its own. The
// pipe's small capacity makes the playback thread wait for the reader, as
// a sound card would, instead of filling the disk.
class PlaybackTap {
 public:
  PlaybackTap() {
    path_ = ::testing::TempDir() + "quelmoth_tone_" + std::to_string(getpid()) + ".raw";
    unlink(path_.c_str());
    if (mkfifo(path_.c_str(), 0600) != 0) return;
    // Opened for reading first, without waiting, so that ALSA's open for
    // writing finds a reader and does not block.
    fd_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd_ < 0) return;
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  }
  ~PlaybackTap() {
    if (reader_.joinable()) reader_.join();
    if (fd_ >= 0) close(fd_);
    unlink(path_.c_str());
  }

  bool ready() const { return fd_ >= 0; }
  std::string device() const { return "file:FILE=" + path_ + ",FORMAT=raw"; }

  // Reads until ALSA closes the pipe.
  void start_reading() {
    reader_ = std::thread([this] {
      char bytes[4096];
      std::string pending;
      for (;;) {
        const ssize_t n = read(fd_, bytes, sizeof bytes);
        if (n <= 0) break;
        std::lock_guard lock(mutex_);
        pending.append(bytes, static_cast<std::size_t>(n));
        std::size_t whole = pending.size() / 2 * 2;
        for (std::size_t i = 0; i < whole; i += 2)
          samples_.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(pending[i]) |
                                                       static_cast<std::uint8_t>(pending[i + 1]) << 8));
        pending.erase(0, whole);
        arrived_.notify_all();
      }
    });
  }
  bool wait_for(std::size_t count) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, 20s, [&] { return samples_.size() >= count; });
  }
  std::size_t count() {
    std::lock_guard lock(mutex_);
    return samples_.size();
  }
  // Every sample, once ALSA has closed the pipe.
  std::vector<std::int16_t> all() {
    if (reader_.joinable()) reader_.join();
    return samples_;
  }

 private:
  std::string path_;
  int fd_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::int16_t> samples_;
};

TEST(AlsaSpeakerTest, PlaysTheSquareWaveOnlyWhileTheToneIsOn) {
  PlaybackTap tap;
  ASSERT_TRUE(tap.ready());
  auto speaker = AlsaSpeaker::open(tap.device().c_str());
  ASSERT_NE(speaker, nullptr) << "ALSA's file plugin should open without a card";
  ASSERT_EQ(speaker->sample_rate(), 48000u);
  tap.start_reading();

  std::this_thread::sleep_for(50ms);  // a silent speaker writes nothing meanwhile
  speaker->tone_on(200);
  ASSERT_TRUE(tap.wait_for(48000)) << "a second of tone never arrived";
  speaker->tone_off();
  const std::size_t at_off = tap.count();
  std::this_thread::sleep_for(200ms);
  // What was already on its way when the tone stopped: the pipe's 64 KiB
  // and ALSA's buffer. A speaker that went on playing would have sent
  // megabytes by now, since nothing here keeps the pace of a sound card.
  const std::size_t after_off = tap.count() - at_off;
  speaker.reset();

  const auto samples = tap.all();
  EXPECT_LE(after_off, 48000u);
  ASSERT_GE(samples.size(), 48000u);
  // 200 Hz at 48000 Hz: 120 samples high, 120 low, from the first sample to
  // the last, across every period the thread wrote. No zeros: between tones
  // the stream stops rather than playing silence.
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::int16_t expected = i % 240 < 120 ? SquareWave::kAmplitude : -SquareWave::kAmplitude;
    ASSERT_EQ(samples[i], expected) << "sample " << i << " of " << samples.size();
  }
}

}  // namespace
}  // namespace quelmoth::testing

#include "platform/speakers/alsa_speaker.h"

#include <alsa/asoundlib.h>

#include <vector>

#include "console/square_wave.h"

namespace quelmoth {

namespace {

// ALSA writes its complaints (no card, unknown PCM, plugin trouble) to
// stderr, which is the player's screen. It gets no say. The handler is a C
// variadic function because ALSA's handler type is one.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}  // NOLINT(cert-dcl50-cpp): ALSA's type

std::once_flag alsa_silenced;

}  // namespace

std::unique_ptr<AlsaSpeaker> AlsaSpeaker::open(const char* device) {
  std::call_once(alsa_silenced, [] { snd_lib_error_set_handler(ignore_alsa_error); });

  snd_pcm_t* pcm = nullptr;
  // Non-blocking open: a card held by another program without a mixer would
  // otherwise keep the game waiting at start-up.
  if (snd_pcm_open(&pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  snd_pcm_uframes_t buffer_frames = 0;
  snd_pcm_uframes_t period_frames = 0;
  const bool ready =
      snd_pcm_nonblock(pcm, 0) == 0 &&
      snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                         1, kBufferUs) == 0 &&
      snd_pcm_get_params(pcm, &buffer_frames, &period_frames) == 0 && period_frames > 0;
  if (!ready) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaSpeaker>(new AlsaSpeaker(pcm, period_frames));
}

AlsaSpeaker::AlsaSpeaker(_snd_pcm* pcm, std::size_t period_frames)
    : pcm_(pcm), period_frames_(period_frames), thread_([this] { play(); }) {}

AlsaSpeaker::~AlsaSpeaker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();  // at most one period away: the thread checks after each write
  snd_pcm_drop(pcm_);
  snd_pcm_close(pcm_);
}

void AlsaSpeaker::tone_on(std::uint16_t hertz) {
  {
    std::lock_guard lock(mutex_);
    if (hertz_ == 0) {
      requested_at_ = std::chrono::steady_clock::now();
      start_latency_.reset();
    }
    hertz_ = hertz;
  }
  wake_.notify_one();
}

void AlsaSpeaker::tone_off() {
  std::lock_guard lock(mutex_);
  hertz_ = 0;
}

std::optional<std::chrono::microseconds> AlsaSpeaker::last_start_latency() const {
  std::lock_guard lock(mutex_);
  return start_latency_;
}

bool AlsaSpeaker::write_all(std::span<const std::int16_t> samples) {
  while (!samples.empty()) {
    const snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples.data(), samples.size());
    if (n < 0) {
      // An underrun (the thread was late) or a suspend: start the stream
      // again. Anything else means the device is gone.
      if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) return false;
      continue;
    }
    samples = samples.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

void AlsaSpeaker::play() {
  SquareWave wave(kSampleRate);
  std::vector<std::int16_t> period(period_frames_);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || hertz_ != 0; });
    if (quit_) return;

    bool first = true;
    while (!quit_ && hertz_ != 0) {
      wave.start(hertz_);
      lock.unlock();  // ALSA may keep us for a period; the game must not wait
      wave.fill(period);
      const bool written = write_all(period);
      lock.lock();
      if (!written) return;  // the device is gone: the speaker stays silent
      if (first) {
        start_latency_ = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - requested_at_);
        first = false;
      }
    }

    lock.unlock();
    // Silence at once: what is still queued is thrown away, and the stream
    // waits stopped for the next tone.
    snd_pcm_drop(pcm_);
    snd_pcm_prepare(pcm_);
    wave.stop();
    lock.lock();
  }
}

}  // namespace quelmoth

#pragma once
// The tone on the sound device through ALSA's PCM API, which also reaches
// PipeWire and PulseAudio through their ALSA plugins.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

#include "console/speaker.h"

// ALSA's stream handle, snd_pcm_t, by the name ALSA gives it, so that this
// header needs none of ALSA's.
struct _snd_pcm;  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): ALSA's own name

namespace quelmoth {

// A playback thread writes the square wave while a tone is on and stops the
// stream while it is off, so a silent speaker costs no processor time.
// tone_on and tone_off only hand the pitch over and never wait for ALSA.
class AlsaSpeaker : public Speaker {
 public:
  static constexpr unsigned kSampleRate = 48000;
  // ALSA's buffer, in microseconds: how far ahead the thread writes.
  static constexpr unsigned kBufferUs = 40000;

  // Opens the PCM `device` once for the whole run. Null when there is no
  // such device or it cannot play our format; ALSA prints nothing either way.
  static std::unique_ptr<AlsaSpeaker> open(const char* device = "default");

  AlsaSpeaker(const AlsaSpeaker&) = delete;
  AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;
  ~AlsaSpeaker() override;

  void tone_on(std::uint16_t hertz) override;
  void tone_off() override;

  unsigned sample_rate() const { return kSampleRate; }
  // From the latest tone_on to the moment its first period was in ALSA's
  // hands; empty until then.
  std::optional<std::chrono::microseconds> last_start_latency() const;

 private:
  AlsaSpeaker(_snd_pcm* pcm, std::size_t period_frames);
  void play();
  bool write_all(std::span<const std::int16_t> samples);

  _snd_pcm* pcm_;
  std::size_t period_frames_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::uint16_t hertz_ = 0;  // the pitch asked for; 0 while silent
  bool quit_ = false;
  std::chrono::steady_clock::time_point requested_at_;
  std::optional<std::chrono::microseconds> start_latency_;

  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace quelmoth

#pragma once
// A speaker whose device is chosen and opened on a thread of its own.
// Opening ALSA's default device may load the sound server's plugin (the
// PulseAudio or PipeWire libraries): milliseconds and megabytes that the
// game's first screen must not wait for.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/speakers/speaker_choice.h"

namespace quelmoth {

class BackgroundOpenedSpeaker : public Speaker {
 public:
  // Runs `open` on the new thread; it may return null (no speaker at all).
  explicit BackgroundOpenedSpeaker(SpeakerOpener open);
  // Waits for the opening to end: an open never takes long, it only must
  // not stand before the first screen.
  ~BackgroundOpenedSpeaker() override;
  BackgroundOpenedSpeaker(const BackgroundOpenedSpeaker&) = delete;
  BackgroundOpenedSpeaker& operator=(const BackgroundOpenedSpeaker&) = delete;

  // Neither waits for the opening. A tone asked for while it goes on
  // starts, from the opening thread, once the speaker is there.
  void tone_on(std::uint16_t hertz) override;
  void tone_off() override;

  // Blocks until the opening has ended; the speaker it gave, or null.
  // For tests and the benchmark.
  Speaker* opened();

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool opening_ = true;
  std::unique_ptr<Speaker> speaker_;
  std::uint16_t pending_hertz_ = 0;  // the tone asked for while opening; 0 for none

  std::thread opener_;  // last: starts once everything above exists
};

}  // namespace quelmoth

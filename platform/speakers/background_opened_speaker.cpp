/*
 * The opener runs on a thread of its own, and one mutex guards what it shares with the game's
 * calls. While opening_ is true, tone_on and tone_off only note the latest wish; afterwards they
 * reach the speaker directly, or do nothing if there is none.
 */
#include "platform/speakers/background_opened_speaker.h"

#include <utility>

namespace quelmoth {

BackgroundOpenedSpeaker::BackgroundOpenedSpeaker(SpeakerOpener open)
    : opener_([this, open = std::move(open)] {
        // Called before the lock is taken, so a slow opening never holds up tone_on or tone_off.
        std::unique_ptr<Speaker> speaker = open();
        std::lock_guard lock(mutex_);
        speaker_ = std::move(speaker);
        opening_ = false;
        try {
          // Still under the lock: a tone_off cannot slip in before this tone and leave it
          // sounding.
          if (speaker_ && pending_hertz_ != 0) speaker_->tone_on(pending_hertz_);
        } catch (...) {
          // The terminal bell found the terminal gone; the game's own
          // thread learns that at its next write and ends there.
        }
        done_.notify_all();
      }) {}

BackgroundOpenedSpeaker::~BackgroundOpenedSpeaker() { opener_.join(); }

void BackgroundOpenedSpeaker::tone_on(std::uint16_t hertz) {
  std::lock_guard lock(mutex_);
  if (opening_) {
    pending_hertz_ = hertz;
  } else if (speaker_) {
    speaker_->tone_on(hertz);
  }
}

void BackgroundOpenedSpeaker::tone_off() {
  std::lock_guard lock(mutex_);
  if (opening_) {
    pending_hertz_ = 0;
  } else if (speaker_) {
    speaker_->tone_off();
  }
}

Speaker* BackgroundOpenedSpeaker::opened() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !opening_; });
  return speaker_.get();
}

}  // namespace quelmoth

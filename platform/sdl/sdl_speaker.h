#pragma once
// The tone through SDL's audio: the square wave, on a device that is open
// only while a tone sounds, so that a silent game has no audio thread
// waking for buffers. A thread of its own opens and closes the device, so
// neither call waits for the sound system; without any device the tone's
// time passes in silence.

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "console/speaker.h"
#include "console/square_wave.h"

namespace quelmoth {

class SdlSpeaker : public Speaker {
 public:
  static constexpr int kSampleRate = 48000;
  // A buffer of SDL's: about 11 ms, so the tone starts and stops on time.
  static constexpr Uint16 kBufferFrames = 512;

  SdlSpeaker();
  ~SdlSpeaker() override;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void tone_on(std::uint16_t hertz) override;
  void tone_off() override { tone_on(0); }

 private:
  void run();
  // A device playing the square wave at `hertz`, or 0 for none.
  SDL_AudioDeviceID open(std::uint16_t hertz);
  void close(SDL_AudioDeviceID device);
  static void fill(void* self, Uint8* stream, int bytes);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint16_t wanted_hertz_ = 0;
  bool quit_ = false;
  // The device's own thread reads the pitch as it fills each buffer.
  std::atomic<std::uint16_t> sounding_hertz_{0};
  // The device's thread's alone while it is open.
  SquareWave wave_{kSampleRate};
  std::uint16_t wave_hertz_ = 0;

  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace quelmoth

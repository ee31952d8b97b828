#pragma once
// The tone: a square wave on the sound device through waveOut, played
// from a thread of its own between tone_on and tone_off; where the system
// has no wave device, Beep. The device is opened on that thread too, so
// the game's first screen never waits for the sound system.

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "console/speaker.h"

namespace quelmoth {

class WindowsSpeaker : public Speaker {
 public:
  static constexpr unsigned kSampleRate = 48000;
  // The thread keeps this many buffers of this length queued while a tone
  // sounds: 40 ms ahead, as the ALSA speaker of the Linux build.
  static constexpr unsigned kBufferMs = 10;
  static constexpr int kBuffers = 4;
  // Beep cannot be cut short, and a console that only rings its bell for
  // it returns at once: a tone held longer is Beep again after this long.
  // The game's tones last exactly this.
  static constexpr DWORD kBeepPieceMs = 500;
  // The least a tone sounds, however soon tone_off follows it: the
  // fast-clock twin's pauses pass at once, and its tone would be over
  // before the thread ever saw it.
  static constexpr DWORD kShortestToneMs = 100;

  enum class Device { WaveOut, Beep };

  // `try_wave_out`: false goes straight to Beep (for tests).
  explicit WindowsSpeaker(bool try_wave_out = true);
  ~WindowsSpeaker() override;
  WindowsSpeaker(const WindowsSpeaker&) = delete;
  WindowsSpeaker& operator=(const WindowsSpeaker&) = delete;

  // Neither waits for the device.
  void tone_on(std::uint16_t hertz) override;
  void tone_off() override;

  // Blocks until the device is open, and says which it is.
  Device device();

 private:
  // What the thread plays now: the tone asked for, or one turned off
  // before its shortest length, for `held_ms` more.
  struct Playing {
    std::uint16_t hertz = 0;
    DWORD held_ms = 0;
  };

  void run(bool try_wave_out);
  void play_wave(HWAVEOUT wave);
  void play_beeps();
  Playing playing();
  bool quitting();

  HANDLE wake_;  // tone_on, tone_off, the end, and waveOut's finished buffers
  std::mutex mutex_;
  std::condition_variable opened_cv_;
  bool opened_ = false;
  Device device_ = Device::Beep;
  std::uint16_t hertz_ = 0;  // the pitch asked for; 0 while silent
  std::uint32_t tones_ = 0;  // tone_on's so far, and the last one's pitch
  std::uint16_t last_hertz_ = 0;
  bool quit_ = false;
  // The thread's own: the last tone it has seen begin, and how long it sounds at least.
  std::uint32_t seen_tones_ = 0;
  std::uint16_t shortest_hertz_ = 0;
  std::uint64_t shortest_until_ms_ = 0;

  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace quelmoth

/*
 * Plays one tone at a time from a worker thread. The game's calls only store the wanted pitch
 * under the mutex and signal an event; the thread wakes, takes a snapshot of that state and acts
 * on it. At its start the thread settles on waveOut or Beep, publishes the choice, then stays in
 * that one's loop until the destructor asks it to quit. The waveOut loop also wakes for finished
 * buffers and refills them.
 */
#include "platform/windows/windows_speaker.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "console/square_wave.h"
#include "platform/windows/windows_console_error.h"

namespace quelmoth {
namespace {

// 48000 * 10 / 1000 = 480 frames; multiplying first keeps the integer division exact.
constexpr std::size_t kBufferFrames = WindowsSpeaker::kSampleRate * WindowsSpeaker::kBufferMs / 1000;

std::uint64_t steady_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

WindowsSpeaker::WindowsSpeaker(bool try_wave_out)
    : wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)), thread_([this, try_wave_out] { run(try_wave_out); }) {}

WindowsSpeaker::~WindowsSpeaker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  // The flag is set before the signal, so the woken thread sees it. The event stays set until a
  // wait takes it, so a signal sent while the thread is busy is not lost.
  SetEvent(wake_);
  thread_.join();
  // Only after the join: the thread waits on this handle until it ends.
  CloseHandle(wake_);
}

void WindowsSpeaker::tone_on(std::uint16_t hertz) {
  {
    std::lock_guard lock(mutex_);
    hertz_ = hertz;
    if (hertz != 0) {
      ++tones_;
      last_hertz_ = hertz;
    }
  }
  SetEvent(wake_);
}

void WindowsSpeaker::tone_off() { tone_on(0); }

WindowsSpeaker::Device WindowsSpeaker::device() {
  std::unique_lock lock(mutex_);
  opened_cv_.wait(lock, [this] { return opened_; });
  return device_;
}

WindowsSpeaker::Playing WindowsSpeaker::playing() {
  const std::uint64_t now = steady_ms();
  std::lock_guard lock(mutex_);
  // A count, not hertz_, shows a tone that began and ended between two looks. First seen at 1000
  // ms, it lasts until 1100; a look at 1030 after tone_off gives 70 ms more. Of several tones
  // missed, only the last is heard.
  if (tones_ != seen_tones_) {
    seen_tones_ = tones_;
    shortest_hertz_ = last_hertz_;
    shortest_until_ms_ = now + kShortestToneMs;
  }
  if (hertz_ != 0) return {hertz_, 0};
  if (now < shortest_until_ms_) return {shortest_hertz_, static_cast<DWORD>(shortest_until_ms_ - now)};
  return {};
}

bool WindowsSpeaker::quitting() {
  std::lock_guard lock(mutex_);
  return quit_;
}

void WindowsSpeaker::run(bool try_wave_out) {
  HWAVEOUT wave = nullptr;
  if (try_wave_out) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kSampleRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kSampleRate * 2;
    // Each finished buffer signals the thread's event.
    if (waveOutOpen(&wave, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(wake_), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR)
      wave = nullptr;
  }
  {
    std::lock_guard lock(mutex_);
    opened_ = true;
    device_ = wave != nullptr ? Device::WaveOut : Device::Beep;
  }
  opened_cv_.notify_all();
  if (wave != nullptr) {
    play_wave(wave);
  } else {
    play_beeps();
  }
}

void WindowsSpeaker::play_wave(HWAVEOUT wave) {
  std::array<std::vector<std::int16_t>, kBuffers> samples;
  std::array<WAVEHDR, kBuffers> headers{};
  std::array<bool, kBuffers> queued{};
  for (int i = 0; i < kBuffers; ++i) {
    samples[i].resize(kBufferFrames);
    headers[i].lpData = reinterpret_cast<LPSTR>(samples[i].data());
    headers[i].dwBufferLength = static_cast<DWORD>(kBufferFrames * sizeof(std::int16_t));
    waveOutPrepareHeader(wave, &headers[i], sizeof(WAVEHDR));
  }
  SquareWave square(kSampleRate);
  // Woken by tone_on and tone_off and by each buffer the device has
  // played; asleep, with nothing queued, while no tone sounds.
  while (!quitting()) {
    const Playing now = playing();
    const std::uint16_t hertz = now.hertz;
    if (hertz == 0 && square.sounding()) {
      waveOutReset(wave);  // stops at once and hands every buffer back
      square.stop();
      queued.fill(false);
    } else if (hertz != 0) {
      square.start(hertz);
      for (int i = 0; i < kBuffers; ++i) {
        // Still with the device, so its samples must not be touched. A buffer never written has no
        // WHDR_DONE yet, which is why queued is checked first.
        if (queued[i] && (headers[i].dwFlags & WHDR_DONE) == 0) continue;
        square.fill(samples[i]);
        // A refused buffer counts as free and is tried again at the next wake-up.
        queued[i] = waveOutWrite(wave, &headers[i], sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
      }
    }
    // A tone held to its shortest length ends on time, also should the
    // device stop handing buffers back.
    WaitForSingleObject(wake_, now.held_ms != 0 ? now.held_ms : INFINITE);
  }
  // Takes back buffers still queued, which could not be unprepared otherwise.
  waveOutReset(wave);
  for (WAVEHDR& header : headers) waveOutUnprepareHeader(wave, &header, sizeof(WAVEHDR));
  waveOutClose(wave);
}

void WindowsSpeaker::play_beeps() {
  for (;;) {
    // A wake-up from before this look at the state is answered by it; a
    // change after it wakes the waits below.
    WaitForSingleObject(wake_, 0);
    if (quitting()) return;
    const Playing now = playing();
    if (now.hertz == 0) {
      WaitForSingleObject(wake_, INFINITE);
      continue;
    }
    const DWORD piece = now.held_ms != 0 ? now.held_ms : kBeepPieceMs;
    const std::uint64_t start = steady_ms();
    // Beep takes 37 Hz to 32767 Hz.
    Beep(std::max<DWORD>(now.hertz, 37), piece);
    const std::uint64_t took = steady_ms() - start;
    // If Beep returned after 0 ms, this waits the other 500, unless a change of tone wakes it
    // sooner.
    if (took < piece) WaitForSingleObject(wake_, static_cast<DWORD>(piece - took));
  }
}

}  // namespace quelmoth

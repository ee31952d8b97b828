#include "platform/sdl/sdl_speaker.h"

#include <span>

namespace quelmoth {

SdlSpeaker::SdlSpeaker() : thread_([this] { run(); }) {}

SdlSpeaker::~SdlSpeaker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void SdlSpeaker::tone_on(std::uint16_t hertz) {
  {
    std::lock_guard lock(mutex_);
    wanted_hertz_ = hertz;
  }
  changed_.notify_all();
}

void SdlSpeaker::fill(void* self, Uint8* stream, int bytes) {
  auto& speaker = *static_cast<SdlSpeaker*>(self);
  const std::uint16_t hertz = speaker.sounding_hertz_.load();
  if (hertz != speaker.wave_hertz_) {
    if (hertz == 0) {
      speaker.wave_.stop();
    } else {
      speaker.wave_.start(hertz);  // a new pitch goes on without a jump in phase
    }
    speaker.wave_hertz_ = hertz;
  }
  speaker.wave_.fill(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream),
                                             static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

void SdlSpeaker::run() {
  SDL_AudioDeviceID device = 0;
  std::uint16_t playing = 0;  // the pitch the device plays, or would without one; 0: closed
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this, playing] { return quit_ || wanted_hertz_ != playing; });
    if (quit_) break;
    const std::uint16_t hertz = wanted_hertz_;
    lock.unlock();
    if (hertz == 0) {
      close(device);
      device = 0;
    } else if (device != 0) {
      sounding_hertz_ = hertz;
    } else {
      device = open(hertz);
    }
    playing = hertz;
    lock.lock();
  }
  lock.unlock();
  close(device);
  // SDL keeps per-thread data for the threads it did not start itself.
  SDL_TLSCleanup();
}

SDL_AudioDeviceID SdlSpeaker::open(std::uint16_t hertz) {
  // The sound system is set up for each tone and let go after it: some of
  // SDL's drivers look for new devices every tenth of a second while
  // they are set up, and a silent game wakes for nothing.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferFrames;
  want.callback = fill;
  want.userdata = this;
  // Each tone starts at the start of a high half-period.
  wave_ = SquareWave(kSampleRate);
  wave_hertz_ = 0;
  sounding_hertz_ = hertz;
  // SDL converts to whatever format the device takes. Without a device
  // the tone's time passes in silence.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return device;
}

void SdlSpeaker::close(SDL_AudioDeviceID device) {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace quelmoth

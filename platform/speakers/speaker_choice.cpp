/*
 * The first device that opens wins, and the terminal bell stands in when both openers give null,
 * so the three-argument overload never returns null. The other overload hands that choice to a
 * BackgroundOpenedSpeaker and returns without waiting for it.
 */
#include "platform/speakers/speaker_choice.h"

#include <utility>

#ifdef QUELMOTH_WITH_ALSA
#include "platform/speakers/alsa_speaker.h"
#endif
#include "platform/speakers/background_opened_speaker.h"
#include "platform/speakers/console_bell_speaker.h"
#include "platform/speakers/terminal_bell_speaker.h"

namespace quelmoth {
namespace {

// ALSA's "default" PCM; none in a build without ALSA.
std::unique_ptr<Speaker> open_alsa_default() {
#ifdef QUELMOTH_WITH_ALSA
  return AlsaSpeaker::open("default");
#else
  return nullptr;
#endif
}

}  // namespace

std::unique_ptr<Speaker> choose_speaker(const SpeakerOpener& open_sound_device,
                                        const SpeakerOpener& open_console_speaker,
                                        std::function<void()> ring_bell) {
  // A speaker here means the console opener is never called.
  if (auto speaker = open_sound_device()) return speaker;
  if (auto speaker = open_console_speaker()) return speaker;
  return std::make_unique<TerminalBellSpeaker>(std::move(ring_bell));
}

std::unique_ptr<Speaker> choose_speaker(int tty_fd, std::function<void()> ring_bell) {
  // Captured by value, since the opening thread may run this after the function has returned.
  return std::make_unique<BackgroundOpenedSpeaker>([tty_fd, ring_bell = std::move(ring_bell)] {
    return choose_speaker([] { return open_alsa_default(); },
                          [tty_fd] { return std::unique_ptr<Speaker>(ConsoleBellSpeaker::open(tty_fd)); },
                          ring_bell);
  });
}

}  // namespace quelmoth

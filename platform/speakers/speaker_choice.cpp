/*
 * Settles on one Speaker by taking the first opener that returns non-null, with the build flags
 * deciding which devices can be tried at all. The overload for real devices runs that same choice
 * inside a BackgroundOpenedSpeaker.
 */
#include "platform/speakers/speaker_choice.h"

#include <utility>

#ifdef QUELMOTH_WITH_ALSA
#include "platform/speakers/alsa_speaker.h"
#endif
#include "platform/speakers/background_opened_speaker.h"
#ifdef QUELMOTH_WITH_LINUX_CONSOLE_TONE
#include "platform/speakers/linux_console_tone.h"
#endif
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

// The tone of the Linux virtual console on `tty_fd`; none on other systems.
std::unique_ptr<Speaker> linux_console_tone_of([[maybe_unused]] int tty_fd) {
#ifdef QUELMOTH_WITH_LINUX_CONSOLE_TONE
  return LinuxConsoleTone::open(tty_fd);
#else
  return nullptr;
#endif
}

}  // namespace

std::unique_ptr<Speaker> choose_speaker(const SpeakerOpener& open_sound_device,
                                        const SpeakerOpener& open_linux_console_tone,
                                        std::function<void()> ring_bell) {
  // The console opener runs only after this one gives null, since even a trial open there silences
  // the console's tone.
  if (auto speaker = open_sound_device()) return speaker;
  if (auto speaker = open_linux_console_tone()) return speaker;
  // Never null, so the search always ends here; an empty ring_bell just makes a silent speaker.
  return std::make_unique<TerminalBellSpeaker>(std::move(ring_bell));
}

std::unique_ptr<Speaker> choose_speaker(int tty_fd, std::function<void()> ring_bell) {
  // The lambda owns the callback because it can outlive this call, but it holds only the
  // descriptor's number: tty_fd must stay open as long as the speaker lives.
  return std::make_unique<BackgroundOpenedSpeaker>([tty_fd, ring_bell = std::move(ring_bell)] {
    return choose_speaker([] { return open_alsa_default(); }, [tty_fd] { return linux_console_tone_of(tty_fd); },
                          ring_bell);
  });
}

}  // namespace quelmoth

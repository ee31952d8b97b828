#pragma once
// Which speaker the tone goes to: the sound device when one opens, else the
// Linux console's own tone, else the terminal bell. No sound device at
// all (a server, CI) is normal, and nothing is printed about it.

#include <functional>
#include <memory>

#include "console/speaker.h"

namespace quelmoth {

using SpeakerOpener = std::function<std::unique_ptr<Speaker>()>;

// Tries the openers in order; each gives null when its device is not there.
std::unique_ptr<Speaker> choose_speaker(const SpeakerOpener& open_sound_device,
                                        const SpeakerOpener& open_linux_console_tone,
                                        std::function<void()> ring_bell);

// The real devices: ALSA's "default" PCM, then the Linux console on `tty_fd`,
// chosen on a thread of their own (background_opened_speaker.h) so that the
// game starts at once; `ring_bell` may then be called from that thread, for
// a tone asked for while the choice was being made.
std::unique_ptr<Speaker> choose_speaker(int tty_fd, std::function<void()> ring_bell);

}  // namespace quelmoth

#pragma once
// The tone on the Linux virtual console's own speaker, for a machine with
// no sound device: the console's bell, tuned to the pitch and held as long
// as the tone lasts. Built only where the system has <linux/kd.h>.

#include <cstdint>
#include <memory>

#include "console/speaker.h"

namespace quelmoth {

// The console's tone timer runs at the PC's 1193180 Hz and divides it by
// this count. 0 silences the speaker.
constexpr int tone_timer_count(std::uint16_t hertz) { return hertz == 0 ? 0 : 1193180 / hertz; }

class LinuxConsoleTone : public Speaker {
 public:
  // The speaker of the virtual console on `tty_fd` (which stays the
  // caller's). Null when the fd is not a Linux virtual console or the
  // console refuses us its speaker.
  static std::unique_ptr<LinuxConsoleTone> open(int tty_fd);

  ~LinuxConsoleTone() override { tone_off(); }

  void tone_on(std::uint16_t hertz) override;
  void tone_off() override;

 private:
  explicit LinuxConsoleTone(int tty_fd) : fd_(tty_fd) {}
  int fd_;
};

}  // namespace quelmoth

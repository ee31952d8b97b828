#include "platform/speakers/linux_console_tone.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

namespace quelmoth {

namespace {

bool is_linux_virtual_console(int fd) {
  // Only a virtual console answers with its keyboard type; a pty, a pipe or
  // a serial line refuses the request.
  char type = 0;
  return ioctl(fd, KDGKBTYPE, &type) == 0 && (type == KB_101 || type == KB_84);
}

bool set_console_tone(int fd, std::uint16_t hertz) {
  return ioctl(fd, KIOCSOUND, tone_timer_count(hertz)) == 0;
}

}  // namespace

std::unique_ptr<LinuxConsoleTone> LinuxConsoleTone::open(int tty_fd) {
  if (tty_fd < 0 || !is_linux_virtual_console(tty_fd)) return nullptr;
  // Silencing the speaker is the one request that makes no noise; the
  // console refuses it to a process that does not own it.
  if (!set_console_tone(tty_fd, 0)) return nullptr;
  return std::unique_ptr<LinuxConsoleTone>(new LinuxConsoleTone(tty_fd));
}

void LinuxConsoleTone::tone_on(std::uint16_t hertz) { set_console_tone(fd_, hertz); }

void LinuxConsoleTone::tone_off() { set_console_tone(fd_, 0); }

}  // namespace quelmoth

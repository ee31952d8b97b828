#include "platform/terminal/tty/raw_mode.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <unistd.h>

#include "platform/terminal/tty/terminal_error.h"

namespace quelmoth {

RawMode::RawMode(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &saved_) != 0)
    throw TerminalError(std::string("cannot read the terminal settings: ") + std::generic_category().message(errno));
  enter();
}

RawMode::~RawMode() { restore(); }

void RawMode::enter() {
  termios raw = saved_;
  // No echo, no line editing (the console has its own), 8-bit input
  // untouched. ISIG stays on: Ctrl-C, Ctrl-Z and Ctrl-\ arrive as signals.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  // The writer sends exactly the bytes it means: a line feed only moves down.
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (!apply(raw))
    throw TerminalError(std::string("cannot put the terminal in raw mode: ") + std::generic_category().message(errno));
  raw_ = true;
}

void RawMode::restore() {
  if (!raw_) return;
  apply(saved_);
  raw_ = false;
}

bool RawMode::apply(const termios& settings) {
  // At once, not after the output has drained: the bytes written so far
  // were processed as they were written, and a terminal that does not read
  // must not keep the game from giving it back.
  int result;
  while ((result = tcsetattr(fd_, TCSANOW, &settings)) != 0 && errno == EINTR) {
  }
  return result == 0;
}

}  // namespace quelmoth

#pragma once
// The game's writes to the terminal, each taking only what fits now, so
// that the session can read the keys typed while the terminal holds the
// output back. O_NONBLOCK on the descriptor the game was given would be
// the shell's too, which shares it: the terminal is opened once more, by
// its name, for a descriptor of the game's own. Where that fails, the
// flag goes on the given descriptor for each write and off again.

#include <sys/types.h>

#include <string_view>

namespace quelmoth {

class NonblockingOutput {
 public:
  explicit NonblockingOutput(int terminal_fd);
  ~NonblockingOutput();
  NonblockingOutput(const NonblockingOutput&) = delete;
  NonblockingOutput& operator=(const NonblockingOutput&) = delete;

  // What the terminal takes of `bytes` now: the count, or -1 with errno
  // (EAGAIN: no room at the moment).
  ssize_t write_some(std::string_view bytes);
  // The descriptor to wait on for room (POLLOUT).
  int fd() const { return own_ >= 0 ? own_ : given_; }

 private:
  int given_;
  int own_ = -1;
};

}  // namespace quelmoth

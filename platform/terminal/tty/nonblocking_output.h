#pragma once
// The game's writes to the terminal, each taking only what fits now, so
// that the session can read the keys typed while the terminal holds the
// output back.
//
// The descriptor the game was given is the shell's too: they share one
// open file description, and O_NONBLOCK on it would be the shell's flag,
// left set for good by a kill -9 between setting and clearing it (and
// `cat` would then fail with EAGAIN). So the flag never goes on it. The
// terminal is opened once more, by its name, for a descriptor of the
// game's own that never blocks. Where its name cannot be opened (after su
// or sudo -u to another user, in a container without that /dev/pts), the
// given descriptor is written only once poll says there is room, and then
// only a short piece: a terminal that reports room takes it at once as a
// rule, and should it take less, the write waits for no more than that
// piece.

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace quelmoth {

class NonblockingOutput {
 public:
  // A piece that a terminal reporting room takes without making the
  // writer wait: well under what a pseudo-terminal or a serial line has
  // free once poll reports room, and a few dozen cells of the screen.
  static constexpr std::size_t kSharedPieceBytes = 512;

  explicit NonblockingOutput(int terminal_fd);
  ~NonblockingOutput();
  NonblockingOutput(const NonblockingOutput&) = delete;
  NonblockingOutput& operator=(const NonblockingOutput&) = delete;

  // What the terminal takes of `bytes` now: the count, or -1 with errno
  // (EAGAIN: no room at the moment).
  ssize_t write_some(std::string_view bytes);
  // The descriptor to wait on for room (POLLOUT).
  int fd() const { return own_ >= 0 ? own_ : given_; }
  // Whether the game writes through a descriptor of its own.
  bool has_own_descriptor() const { return own_ >= 0; }

 private:
  int given_;
  int own_ = -1;
};

}  // namespace quelmoth

#pragma once
// The signals a terminal game must answer, turned into events the game's
// wait can see: a flag per signal and a self-pipe that wakes poll().

#include <csignal>
#include <string>
#include <termios.h>

namespace quelmoth {

class SignalWatch {
 public:
  SignalWatch();
  // The handlers the program had before go back in.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable when a signal has arrived; drained by take().
  int wake_fd() const { return pipe_[0]; }
  // Cheap enough to call after every write.
  bool any_pending() const;
  // True once for each arrival of `sig` since the last call.
  bool take(int sig);

  // On a crash (SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL) the handler writes
  // `bytes` to `fd` and puts `settings` back before the program dies by the
  // same signal. Only async-signal-safe calls are made there.
  static void set_crash_restore(int fd, const termios& settings, const std::string& bytes);

  // Ctrl-Z: the default stop, then back here when the shell continues us.
  static void stop_self();

 private:
  int pipe_[2] = {-1, -1};
};

}  // namespace quelmoth

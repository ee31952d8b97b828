#pragma once
// The signals a terminal game must answer, turned into events the game's
// wait can see: a flag per signal and a self-pipe that wakes poll().
//
// Two kinds of signal end the game. Those sent by someone (Ctrl-C, kill,
// a timer) only raise a flag: the game's wait or its blocked write gives
// way at once (their handlers have no SA_RESTART), the terminal is restored on the way out of
// main(), and end_by() then ends the process by the same signal, so that a
// shell loop or a script sees the interrupt. Faults (a crash, a stack
// overflow) cannot wait for that: their handler restores the terminal
// itself, on a stack of its own, and dies by the signal at once.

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
  // A signal that ends the game has arrived: its number, else 0. It stays
  // pending.
  int ending() const;
  // The same, also once the watch is gone: a signal that came while the
  // session gave the terminal back.
  static int ending_seen();
  // True once for each arrival of `sig` since the last call.
  bool take(int sig);
  // The terminal went away. The kernel sends its leader the hang-up, but
  // the lost terminal may show first: the hang-up counts as arrived, unless
  // it was ignored when the game started (nohup). The signal that ends the
  // game, as ending() gives it, or 0.
  int hang_up();

  // On a fault (SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP, SIGSYS)
  // the handler writes `bytes` to `fd` and puts `settings` back before the
  // program dies by the same signal. Only async-signal-safe calls are made
  // there.
  static void set_crash_restore(int fd, const termios& settings, const std::string& bytes);

  // Ctrl-Z: the default stop, then back here when the player's shell continues us.
  static void stop_self();

  // Ends the process by `sig`, as its default action does, once the
  // terminal has been restored. Ctrl-\ leaves no core file: the player
  // asked to quit, not for a dump of the game.
  [[noreturn]] static void end_by(int sig);

 private:
  int pipe_[2] = {-1, -1};
};

// While one lives, the threads started on this thread block every signal,
// so that signals reach only the game's own thread, whose wait and write
// they interrupt (a sound library starts threads of its own).
class SignalsBlockedForNewThreads {
 public:
  SignalsBlockedForNewThreads();
  ~SignalsBlockedForNewThreads();
  SignalsBlockedForNewThreads(const SignalsBlockedForNewThreads&) = delete;
  SignalsBlockedForNewThreads& operator=(const SignalsBlockedForNewThreads&) = delete;

 private:
  sigset_t before_;
};

}  // namespace quelmoth

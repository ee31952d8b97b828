#pragma once
// The signals that end the game in a window started from a terminal
// (Ctrl-C there, kill, the terminal's hang-up, Ctrl-\): each wakes the
// session's wait for SDL's events, which then ends the game by GameEnds,
// and main() ends the process by the same signal once the window is gone,
// as the terminal's game does. A handler cannot touch SDL, so it writes to
// a pipe whose reader, a thread of its own, pushes an SDL event.

#include <cstdint>
#include <thread>

namespace quelmoth {

class EndingSignals {
 public:
  // `wake_event` is the SDL event type pushed when a signal comes. SDL is
  // initialised already, with its own signal handlers turned off.
  explicit EndingSignals(std::uint32_t wake_event);
  // The handlers the program had before go back in.
  ~EndingSignals();
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;

  // The first signal that came to end the game, or 0.
  int arrived() const;

  // Ends the process by `sig`, as its default action does. Ctrl-\ leaves
  // no core file: the player asked to quit, not for a dump.
  [[noreturn]] static void end_by(int sig);

 private:
  void relay(std::uint32_t wake_event);

  int pipe_[2] = {-1, -1};
  std::thread relay_;
};

}  // namespace quelmoth

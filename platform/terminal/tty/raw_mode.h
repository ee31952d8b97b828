#pragma once
// The terminal's line settings: raw for the game, and back as they were
// on every way out.

#include <termios.h>

namespace quelmoth {

class RawMode {
 public:
  // Saves the settings of `fd` and switches to raw input. Throws
  // TerminalError when `fd` is not a terminal that can be put in raw mode.
  explicit RawMode(int fd);
  ~RawMode();
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // Back to the saved settings (suspend, exit), and raw again (resume).
  void restore();
  void enter();
  const termios& saved() const { return saved_; }

 private:
  bool apply(const termios& settings);

  int fd_;
  termios saved_{};
  bool raw_ = false;
};

}  // namespace quelmoth

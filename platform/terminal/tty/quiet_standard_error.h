#pragma once
// While the game runs, its screen is its own: what a library writes on
// standard error (a sound plugin that cannot create its folder under
// ~/.config, say) would land in the middle of the game's screen.

namespace quelmoth {

class QuietStandardError {
 public:
  // Standard error goes to /dev/null if it is a terminal; redirected to a
  // file or a pipe, it is left as the player set it.
  QuietStandardError();
  // Standard error back as it was, for a message after the game.
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;  // the old standard error, while it is silenced
};

}  // namespace quelmoth

/*
 * Picks the erase behaviour from environment strings alone, STY overriding the rest.
 */
#include "platform/terminal/output/background_erase.h"

namespace quelmoth {

BackgroundErase background_erase_for(const TerminalEnvironment& env) {
  if (!env.sty.empty()) return BackgroundErase::Default;
  // With STY empty, an unset TERM gives Fills.
  return env.term.starts_with("screen") && env.tmux.empty() ? BackgroundErase::Default : BackgroundErase::Fills;
}

}  // namespace quelmoth

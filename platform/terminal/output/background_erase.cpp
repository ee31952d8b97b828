/*
 * Picks the erase behaviour by a prefix test on TERM, which a non-empty TMUX overrides.
 */
#include "platform/terminal/output/background_erase.h"

namespace quelmoth {

BackgroundErase background_erase_for(std::string_view term, std::string_view tmux) {
  return term.starts_with("screen") && tmux.empty() ? BackgroundErase::Default : BackgroundErase::Fills;
}

}  // namespace quelmoth

#pragma once
// Whether the terminal paints what it erases in the current background
// colour (background-colour erase), from what its environment says.

#include <cstdint>
#include <string_view>

namespace quelmoth {

enum class BackgroundErase : std::uint8_t {
  // ED, EL and the row a line feed scrolls in take the current background:
  // xterm, VTE, kitty, tmux, the Linux console and most others.
  Fills,
  // They take the terminal's own default background, whatever the colour
  // set: GNU screen as it comes (defbce off).
  Default,
};

// `term` is TERM and `tmux` TMUX, empty when unset. GNU screen sets TERM
// to screen or screen.<outer terminal> (and STY, which an ssh session
// started inside it does not pass on); tmux may set TERM=screen too, but
// it fills, and says so with TMUX. Where unsure the answer is Default,
// which is right on any terminal and costs only bytes.
BackgroundErase background_erase_for(std::string_view term, std::string_view tmux);

}  // namespace quelmoth

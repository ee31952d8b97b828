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

// What the environment names, empty where unset: TERM, STY and TMUX.
struct TerminalEnvironment {
  std::string_view term;
  std::string_view sty;
  std::string_view tmux;
};

// GNU screen sets STY in every window, whatever TERM its .screenrc gives
// the window (`term xterm-256color` is common), and passes on the TMUX of
// a tmux it was started in; so STY alone says screen may be drawing. An
// ssh session started in screen has no STY but keeps TERM=screen or
// screen.<outer terminal>; tmux may set TERM=screen too, but it fills, and
// says so with TMUX. Where unsure the answer is Default, which is right on
// any terminal and costs only bytes (a tmux started inside screen gets it
// too).
BackgroundErase background_erase_for(const TerminalEnvironment& env);

}  // namespace quelmoth

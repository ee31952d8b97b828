// Which colour table the terminal's environment chooses, and whether it
// erases in the current background.

#include <gtest/gtest.h>

#include "platform/terminal/output/background_erase.h"
#include "platform/terminal/output/color_depth.h"

namespace quelmoth {
namespace {

TEST(ColorDepth, ChosenFromTermAndColorterm) {
  struct Case {
    const char* term;
    const char* colorterm;
    ColorDepth depth;
  };
  const Case cases[] = {
      {"xterm-256color", "truecolor", ColorDepth::TrueColor},
      {"xterm-256color", "24bit", ColorDepth::TrueColor},
      {"tmux-256color", "truecolor", ColorDepth::TrueColor},
      // The cube and grey ramp, which no theme redefines.
      {"xterm-256color", "", ColorDepth::Indexed256},
      {"tmux-256color", "", ColorDepth::Indexed256},
      {"rxvt-unicode-256color", "rxvt-xpm", ColorDepth::Indexed256},
      {"xterm-256colour", "", ColorDepth::Ansi16},
      {"xterm-88color", "", ColorDepth::Ansi16},
      {"xterm", "yes", ColorDepth::Ansi16},
      {"rxvt-unicode", "rxvt", ColorDepth::Ansi16},
      {"vt220", "", ColorDepth::Ansi16},
      {"linux", "", ColorDepth::LinuxConsole},
      {"linux-16color", "", ColorDepth::LinuxConsole},
      // The console cannot show the exact palette, whatever COLORTERM says.
      {"linux", "truecolor", ColorDepth::LinuxConsole},
      {"linuxish", "", ColorDepth::Ansi16},
  };
  for (const Case& c : cases)
    EXPECT_EQ(color_depth_for(c.term, c.colorterm), c.depth) << c.term << " / " << c.colorterm;
}

TEST(BackgroundErase, ChosenFromTermStyAndTmux) {
  constexpr const char* kSty = "4242.pts-3.host";
  constexpr const char* kTmux = "/tmp/tmux-1000/default,4242,0";
  struct Case {
    const char* term;
    const char* sty;
    const char* tmux;
    BackgroundErase erase;
  };
  const Case cases[] = {
      // GNU screen, also as seen through an ssh session started in it (no STY).
      {"screen", kSty, "", BackgroundErase::Default},
      {"screen", "", "", BackgroundErase::Default},
      {"screen-256color", "", "", BackgroundErase::Default},
      {"screen.xterm-256color", "", "", BackgroundErase::Default},
      {"screen.linux", "", "", BackgroundErase::Default},
      // screen with another TERM from its .screenrc, and screen started
      // inside tmux, which passes TMUX on: STY says screen draws.
      {"xterm-256color", kSty, "", BackgroundErase::Default},
      {"screen", kSty, kTmux, BackgroundErase::Default},
      {"screen-256color", kSty, kTmux, BackgroundErase::Default},
      {"xterm-256color", kSty, kTmux, BackgroundErase::Default},
      // tmux, which fills, whatever TERM it gives.
      {"screen-256color", "", kTmux, BackgroundErase::Fills},
      {"tmux-256color", "", kTmux, BackgroundErase::Fills},
      {"xterm-256color", "", "", BackgroundErase::Fills},
      {"linux", "", "", BackgroundErase::Fills},
      {"rxvt-unicode-256color", "", "", BackgroundErase::Fills},
  };
  for (const Case& c : cases)
    EXPECT_EQ(background_erase_for({c.term, c.sty, c.tmux}), c.erase) << c.term << " / " << c.sty << " / " << c.tmux;
}

}  // namespace
}  // namespace quelmoth

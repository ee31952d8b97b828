#include "platform/terminal/output/color_depth.h"

namespace quelmoth {

ColorDepth color_depth_for(std::string_view term, std::string_view colorterm) {
  // linux-16color and the like are the same console.
  if (term == "linux" || term.starts_with("linux-")) return ColorDepth::LinuxConsole;
  if (colorterm == "truecolor" || colorterm == "24bit") return ColorDepth::TrueColor;
  if (term.ends_with("-256color")) return ColorDepth::Indexed256;
  return ColorDepth::Ansi16;
}

}  // namespace quelmoth

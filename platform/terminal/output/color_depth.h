#pragma once
// How many colours the terminal can show, from what its environment says.

#include <string_view>

#include "platform/terminal/output/sgr_palette.h"

namespace quelmoth {

// `term` and `colorterm` are TERM and COLORTERM, empty when unset. The
// Linux console shows 8 colours plus bold whatever COLORTERM claims;
// otherwise COLORTERM truecolor or 24bit means the exact PC palette, a TERM
// ending in -256color the nearest entries of the 256-colour cube and grey
// ramp, and anything else the 16 standard colours.
ColorDepth color_depth_for(std::string_view term, std::string_view colorterm);

}  // namespace quelmoth

#pragma once
// The SGR sequence that takes the terminal from one PC attribute to another.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal/output/sgr_palette.h"

namespace quelmoth {

// Empty when nothing changes. With `from` unknown (the player's shell's colours, or
// a terminal just resumed) it starts from SGR 0, so no bold, underline or
// reverse of the player's shell leaks into the game; otherwise it names
// only the parts that differ. The background is always named: PC black is
// black, whatever the terminal's theme.
std::string sgr_change(const SgrPalette& palette, std::optional<std::uint8_t> from, std::uint8_t to);

}  // namespace quelmoth

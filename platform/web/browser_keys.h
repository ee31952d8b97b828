#pragma once
// A browser's key event as the game's keyboard sees it: the same codes as
// any other platform gives for the same key.

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/bios_keys.h"
#include "console/key_codes.h"

namespace quelmoth {

// `key` and `code` are the event's KeyboardEvent.key and .code: the
// character or the key's name, and the physical key ("KeyQ" whatever the
// layout). Nothing for a key the game has no code for (a lone Shift, a
// dead key, a character outside code page 866).
std::optional<KeyPress> browser_key(std::string_view key, std::string_view code, Modifiers modifiers);

}  // namespace quelmoth

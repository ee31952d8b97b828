#pragma once
// SDL's keyboard events as the game's keyboard sees them: the same codes
// as any other platform gives for the same key. A key that types a
// character comes twice from SDL, as a key event and then as text input;
// the character is taken from the text, so that the layout decides (a
// Russian one types Cyrillic), and the key event gives the keys without
// one. With Ctrl or Alt the physical key counts, whatever the layout.

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "console/key_codes.h"

namespace quelmoth {

struct SdlKeyDown {
  std::optional<KeyPress> key;
  // Whether the text input that follows this key event is what the
  // player typed; not with Ctrl or the left Alt held, whose keys count by
  // their place instead.
  bool text_is_typed = true;
  // Alt+Enter switches between the window and the full screen; it gives
  // the game no key.
  bool toggles_full_screen = false;
};

// `scancode` is the physical key, `mod` the modifiers held with it.
SdlKeyDown sdl_key_down(SDL_Scancode scancode, std::uint16_t mod);

// The characters of one text input event (UTF-8) as key presses; the
// characters that code page 866 lacks are dropped.
std::vector<KeyPress> sdl_text_keys(std::string_view utf8);

}  // namespace quelmoth

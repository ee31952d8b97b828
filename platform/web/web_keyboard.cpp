#include "platform/web/web_keyboard.h"

#include <emscripten.h>

#include <array>
#include <string_view>

#include "platform/web/browser_keys.h"

namespace quelmoth {
namespace {

constexpr int kShiftBit = 1, kCtrlBit = 2, kAltBit = 4;
// KeyboardEvent.key and .code are short names or one character.
constexpr int kNameSize = 32;

// The oldest queued event: its key and code into the buffers and its
// modifiers as the result; -1 when the queue is empty.
EM_JS(int, page_take_key, (char* key, int key_size, char* code, int code_size), {
  const event = Module.page.takeKey();
  if (!event) return -1;
  stringToUTF8(event.key, key, key_size);
  stringToUTF8(event.code, code, code_size);
  return event.modifiers;
});

EM_ASYNC_JS(void, page_key_arrived, (), { await Module.page.keyArrived(); });

}  // namespace

std::optional<KeyPress> WebKeyboard::take_key() {
  std::array<char, kNameSize> key{};
  std::array<char, kNameSize> code{};
  for (;;) {
    const int bits = page_take_key(key.data(), kNameSize, code.data(), kNameSize);
    if (bits < 0) return std::nullopt;
    const Modifiers modifiers{(bits & kShiftBit) != 0, (bits & kAltBit) != 0, (bits & kCtrlBit) != 0};
    // A key the game has no code for is dropped, and the next one looked at.
    if (auto press = browser_key(key.data(), code.data(), modifiers)) return press;
  }
}

void WebKeyboard::wait_for_input() { page_key_arrived(); }

}  // namespace quelmoth

/*
 * Serves keys in queue order once the virtual clock reaches their time, and random draws from a
 * script, so a scenario replays identically.
 */
#include "tests/support/fake_devices.h"

namespace quelmoth::testing {

void ScriptedKeyboard::type(std::string_view codes) {
  for (char c : codes) press(KeyPress{static_cast<std::uint8_t>(c), 0});
}

std::optional<KeyPress> ScriptedKeyboard::take_key() {
  // A key still in the future stays queued.
  if (keys_.empty() || keys_.front().time_ms > clock_.now_ms()) return std::nullopt;
  KeyPress key = keys_.front().key;
  keys_.pop_front();
  return key;
}

void ScriptedKeyboard::wait_for_input() {
  if (keys_.empty()) throw ScriptEnded();
  // Nothing to do but let time pass until the next key arrives.
  clock_.sleep_until(keys_.front().time_ms);
}

std::uint16_t ScriptedRandom::random_below(std::uint16_t n) {
  draws.push_back(n);
  std::uint16_t v = fallback;
  if (!script.empty()) {
    v = script.front();
    script.pop_front();
  }
  // Values wrap by remainder: 7 with bound 5 gives 2. A bound of 0 gives 0 without dividing.
  return n == 0 ? 0 : static_cast<std::uint16_t>(v % n);
}

}  // namespace quelmoth::testing

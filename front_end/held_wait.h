#pragma once
// The rule that every front end's wait keeps while its screen is too small
// for the game's 80x25 and the small-window notice stands instead: the game
// is held where it is. No deadline passes and no key reaches the game
// meanwhile; keys are still read and kept, with the times they arrived,
// and reach the game once the screen fits again.

#include <cstdint>
#include <optional>

namespace quelmoth {

// What, besides the notice going away, ends a device's wait.
enum class WaitEnd {
  Input,     // the next input, or the deadline
  Deadline,  // the deadline alone; key presses meanwhile are read and kept
};

// Until when a device may sleep in its wait for events, on the game's
// clock: while held, until something happens (a resize may be the end of
// it); otherwise until the game's deadline (none: no time limit).
constexpr std::optional<std::uint64_t> sleep_until_for(bool held, std::optional<std::uint64_t> deadline_ms) {
  return held ? std::nullopt : deadline_ms;
}

// Whether a wait is over: never while held; otherwise once the input it
// waits for has come or its deadline has passed.
constexpr bool wait_is_over(bool held, WaitEnd end, bool input_came, std::optional<std::uint64_t> deadline_ms,
                            std::uint64_t now_ms) {
  if (held) return false;
  if (end == WaitEnd::Input && input_came) return true;
  return deadline_ms && now_ms >= *deadline_ms;
}

}  // namespace quelmoth

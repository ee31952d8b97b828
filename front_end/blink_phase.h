#pragma once
// The PC's blink, for front ends that blink cells themselves (a console
// without a blinking attribute, a page, a window). The VGA counts its 70 Hz
// frames: blinking characters show for 16 frames and hide for 16, the
// cursor for 8 and 8.

#include <cstdint>

namespace quelmoth {

// Each half of a character's blink, 16 frames of 70 a second, in whole ms.
inline constexpr std::uint64_t kBlinkPhaseMs = 229;
// Each half of the cursor's blink: twice as fast.
inline constexpr std::uint64_t kCursorBlinkPhaseMs = 114;

// Whether blinking characters are in their second, hidden half at `now_ms`
// of a monotonic clock.
constexpr bool blink_hidden_at(std::uint64_t now_ms) { return (now_ms / kBlinkPhaseMs) % 2 == 1; }
// When the blink phase after the one at `now_ms` begins.
constexpr std::uint64_t next_blink_change(std::uint64_t now_ms) { return (now_ms / kBlinkPhaseMs + 1) * kBlinkPhaseMs; }

}  // namespace quelmoth

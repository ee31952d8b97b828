#pragma once
// Which clock a build of the game runs on. The test-only twin of each
// program (quelmoth_fastclock) is its main() compiled with
// QUELMOTH_FAST_CLOCK: every pause passes at once, so a test plays the
// intro's minute in moments. Only a main() includes this header.

namespace quelmoth {

enum class ClockSpeed {
  Real,  // pauses last as long as the game asks
  Fast,  // a sleep jumps the game's time to its deadline
};

#ifdef QUELMOTH_FAST_CLOCK
inline constexpr ClockSpeed kThisProgramsClock = ClockSpeed::Fast;
#else
inline constexpr ClockSpeed kThisProgramsClock = ClockSpeed::Real;
#endif

}  // namespace quelmoth

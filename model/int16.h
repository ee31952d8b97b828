#pragma once
// The game's numbers are 16-bit two's complement and wrap on overflow.
// Arithmetic is done in a type wide enough for every exact result and cut
// back here, which C++20 defines as modulo 2^16, so wrap-around never is
// undefined behaviour.

#include <cstdint>

namespace quelmoth {

constexpr std::int16_t wrap16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

constexpr std::int16_t add16(std::int16_t a, std::int16_t b) { return wrap16(std::int32_t{a} + b); }
constexpr std::int16_t sub16(std::int16_t a, std::int16_t b) { return wrap16(std::int32_t{a} - b); }
constexpr std::int16_t mul16(std::int16_t a, std::int16_t b) { return wrap16(std::int64_t{a} * b); }
// Truncates toward zero; b must not be 0. -32768 / -1 is 32768 in 32 bits
// and wraps to -32768.
constexpr std::int16_t div16(std::int16_t a, std::int16_t b) { return wrap16(std::int32_t{a} / b); }

}  // namespace quelmoth

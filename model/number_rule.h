#pragma once
// How the game reads a whole number, at the quantity prompt and in a saved
// game file alike.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quelmoth {

// Only this many characters of a token are read; the rest is discarded.
constexpr std::size_t kNumberTokenLimit = 32;

// `token` is one run of non-blank characters. Of its first 32 characters:
// an optional '+' or '-', then decimal digits or '$' and hexadecimal digits
// (either case), leading zeros allowed, within the signed 32-bit range.
// The result is the low 16 bits as a signed number (65536 -> 0,
// 32768 -> -32768). Anything else is not a number: nullopt.
std::optional<std::int16_t> parse_game_number(std::string_view token);

}  // namespace quelmoth

#include "model/number_rule.h"

#include "model/int16.h"

namespace quelmoth {
namespace {

int digit_value(char c, int base) {
  int v = c >= '0' && c <= '9'   ? c - '0'
          : c >= 'a' && c <= 'f' ? c - 'a' + 10
          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                 : 99;
  return v < base ? v : -1;
}

}  // namespace

std::optional<std::int16_t> parse_game_number(std::string_view token) {
  token = token.substr(0, kNumberTokenLimit);
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  int base = 10;
  if (i < token.size() && token[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == token.size()) return std::nullopt;  // a sign or '$' with no digits

  // The magnitude may reach 2^31 (for -2147483648); anything beyond is out
  // of range, so stop before it can grow without bound.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    int d = digit_value(token[i], base);
    if (d < 0) return std::nullopt;
    magnitude = magnitude * base + d;
    if (magnitude > kLimit) return std::nullopt;
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value > kLimit - 1) return std::nullopt;
  return wrap16(value);
}

}  // namespace quelmoth

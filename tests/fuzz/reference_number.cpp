#include "tests/fuzz/reference_number.h"

#include <charconv>

namespace quelmoth::fuzzing {
namespace {

bool is_decimal(char c) { return c >= '0' && c <= '9'; }
bool is_hexadecimal(char c) { return is_decimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::optional<std::int16_t> reference_number(std::string_view token) {
  std::string_view rest = token.substr(0, 32);  // only the first 32 characters count
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  int base = 10;
  if (!rest.empty() && rest.front() == '$') {
    base = 16;
    rest.remove_prefix(1);
  }
  if (rest.empty()) return std::nullopt;
  for (char c : rest)
    if (base == 10 ? !is_decimal(c) : !is_hexadecimal(c)) return std::nullopt;

  // Unsigned, so from_chars takes no sign of its own; at most 31 digits
  // remain, which it reports as out of range beyond 2^64.
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, base);
  if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  constexpr std::uint64_t kTwoTo31 = std::uint64_t{1} << 31;
  if (magnitude > (negative ? kTwoTo31 : kTwoTo31 - 1)) return std::nullopt;

  // The low 16 bits of the two's complement form.
  std::uint64_t bits = negative ? ~magnitude + 1 : magnitude;
  std::uint16_t low = static_cast<std::uint16_t>(bits & 0xFFFF);
  return static_cast<std::int16_t>(low >= 0x8000 ? int{low} - 0x10000 : int{low});
}

std::string_view reference_first_token(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  std::size_t end = start;
  while (end < line.size() && line[end] != ' ') ++end;
  return line.substr(start, end - start);
}

}  // namespace quelmoth::fuzzing

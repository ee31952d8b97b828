#include "save/saved_game_shape.h"

namespace quelmoth {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One line's value as the game writes it, from the start of `rest`; the
// characters it takes, or 0 where there is none.
std::size_t written_value_length(std::string_view rest) {
  const bool negative = !rest.empty() && rest.front() == '-';
  std::size_t at = negative ? 1 : 0;
  const std::size_t first_digit = at;
  long value = 0;
  while (at < rest.size() && is_digit(rest[at]) && at - first_digit < 5) value = value * 10 + (rest[at++] - '0');
  const std::size_t digits = at - first_digit;
  if (digits == 0 || (digits > 1 && rest[first_digit] == '0')) return 0;
  if (negative ? value == 0 || value > 32768 : value > 32767) return 0;
  return at;
}

}  // namespace

bool has_saved_game_shape(std::string_view bytes) {
  if (bytes.size() < kShortestSavedGame || bytes.size() > kLongestSavedGame) return false;
  for (std::size_t line = 0; line < kSavedGameLines; ++line) {
    const std::size_t length = written_value_length(bytes);
    if (length == 0 || bytes.substr(length, 2) != "\r\n") return false;
    bytes.remove_prefix(length + 2);
  }
  return bytes.empty();
}

}  // namespace quelmoth

#include "save/saved_game_reader.h"

#include "model/number_rule.h"

namespace quelmoth {
namespace {

constexpr char kEndOfFile = 0x1A;  // Ctrl-Z, the old DOS end-of-text mark

bool is_separator(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::optional<SavedValues> read_saved_values(std::string_view bytes) {
  // Reading stops in front of a Ctrl-Z wherever it stands, so the file
  // may as well end there.
  bytes = bytes.substr(0, bytes.find(kEndOfFile));

  SavedValues values{};
  std::size_t at = 0;
  for (std::int16_t& value : values) {
    while (at < bytes.size() && is_separator(bytes[at])) ++at;
    std::size_t start = at;
    while (at < bytes.size() && !is_separator(bytes[at])) ++at;
    if (at == start) break;  // the end of the file: this value and the rest stay 0

    std::optional<std::int16_t> number = parse_game_number(bytes.substr(start, at - start));
    if (!number) return std::nullopt;
    value = *number;

    std::size_t cr = bytes.find('\r', at);
    at = cr == std::string_view::npos ? bytes.size() : cr + 1;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return values;
}

}  // namespace quelmoth

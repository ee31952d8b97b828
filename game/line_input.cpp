#include "game/line_input.h"

#include "model/number_rule.h"

namespace quelmoth {

std::string_view first_token(std::string_view line) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  std::size_t end = line.find(' ', start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::optional<std::int16_t> read_quantity(Game& game) {
  for (;;) {
    // Each blank line leaves its row empty; the prompt is not repeated.
    const TypedLine line = game.console.read_line();
    std::string_view token = first_token(line.bytes());
    if (!token.empty()) return parse_game_number(token);
  }
}

void wait_for_enter(Game& game) { game.console.read_line(); }

}  // namespace quelmoth

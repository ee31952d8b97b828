/*
 * Compares the game's number parsing and token splitting with a plain second implementation,
 * throwing on the first difference.
 */
#include "tests/fuzz/number_rule_check.h"

#include "game/line_input.h"
#include "model/number_rule.h"
#include "tests/fuzz/property.h"
#include "tests/fuzz/reference_number.h"

namespace quelmoth::fuzzing {

void check_number_rule(std::string_view input) {
  // The input goes in unsplit, so for "1 2" both must give nullopt.
  const std::optional<std::int16_t> game = parse_game_number(input);
  const std::optional<std::int16_t> reference = reference_number(input);
  require(game == reference, "the token is read otherwise than the rule says");

  const std::string_view token = first_token(input);
  require(token == reference_first_token(input), "the line's first token is another");
}

}  // namespace quelmoth::fuzzing

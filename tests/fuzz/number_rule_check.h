#pragma once

#include <string_view>

namespace quelmoth::fuzzing {

// The input as a token and as a typed line: the game's number rule and its
// first-token split must give what the reference gives.
void check_number_rule(std::string_view input);

}  // namespace quelmoth::fuzzing

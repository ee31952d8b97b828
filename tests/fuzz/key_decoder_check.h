#pragma once

#include <string_view>

namespace quelmoth::fuzzing {

// The input as terminal bytes arriving in pieces with silences between
// them (format in the source). The decoder must keep its promises after
// every piece, and give the same keys when the same bytes arrive one at a
// time at the same moments.
void check_key_decoder(std::string_view input);

}  // namespace quelmoth::fuzzing

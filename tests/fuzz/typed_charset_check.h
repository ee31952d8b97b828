#pragma once

#include <string_view>

namespace quelmoth::fuzzing {

// The input as keys typed on a terminal that speaks KOI8-R, CP1251 or
// UTF-8, arriving in pieces (format in the source), through the road the
// session gives them: the charset converted to UTF-8, then the key
// decoder. The converter hands on only whole UTF-8 characters, in pieces
// or one byte at a time alike; the keys are the same either way; and
// typed Cyrillic letters become their code page 866 codes, in order.
void check_typed_charset(std::string_view input);

}  // namespace quelmoth::fuzzing

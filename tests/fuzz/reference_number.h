#pragma once
// The game's number rule written a second time, the plain way, as the
// oracle the fuzz targets hold the game's own reading against.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quelmoth::fuzzing {

// The value of a token (a run of non-blank characters) by the rule of the
// quantity prompt and the saved game file, or nullopt when it is no number.
std::optional<std::int16_t> reference_number(std::string_view token);

// The first run of characters other than ' ' in a typed line.
std::string_view reference_first_token(std::string_view line);

}  // namespace quelmoth::fuzzing

#pragma once
// Reading the values back out of a saved game file, forgivingly: blank
// lines, a missing end or words after a number are all fine.

#include <optional>
#include <string_view>

#include "save/saved_game_format.h"

namespace quelmoth {

// The 14 values of a file's bytes. Before each value every blank and
// control byte (the blank is 32, the control bytes below it) is skipped;
// the value is the following token read by the game's number rule, and the
// rest of its line (up to a CR and an LF right behind it) goes. A Ctrl-Z ends the file; a value missing where it ends is 0;
// nothing after the 14th value is looked at, however long the file goes on.
// nullopt when a token is not a number by the rule, or when the 14th value
// does not end within the first kSavedFileLimit bytes (`goes_on`: `bytes`
// is only the start of a longer file): such a file is damaged and must not
// be applied at all.
std::optional<SavedValues> read_saved_values(std::string_view bytes, bool goes_on = false);

}  // namespace quelmoth

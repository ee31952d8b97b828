#pragma once
// The console's screen read back for expectations: as UTF-8 to compare with
// the texts a test spells out, or as the code page 866 bytes themselves.

#include <string>

#include "console/screen_model.h"

namespace quelmoth::testing {

// `length` cells of `row` from `column`, cut at column 80.
std::string screen_text(const ScreenModel& screen, int column, int row, int length);   // UTF-8
std::string screen_bytes(const ScreenModel& screen, int column, int row, int length);  // code page 866

// The whole row with its trailing blanks removed, as UTF-8.
std::string row_trimmed(const ScreenModel& screen, int row);

}  // namespace quelmoth::testing

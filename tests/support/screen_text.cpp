/*
 * Copies cells of one screen row into a string of code page 866 bytes, converts them to UTF-8, and
 * trims blanks only after that conversion.
 */
#include "tests/support/screen_text.h"

#include "console/cp866.h"

namespace quelmoth::testing {

std::string screen_bytes(const ScreenModel& screen, int column, int row, int length) {
  std::string bytes;
  // Columns count from 1: five cells from column 78 give three bytes.
  for (int c = column; c < column + length && c <= kColumns; ++c)
    bytes.push_back(static_cast<char>(screen.at(c, row).ch));
  return bytes;
}

std::string screen_text(const ScreenModel& screen, int column, int row, int length) {
  return cp866_to_utf8(screen_bytes(screen, column, row, length));
}

std::string row_trimmed(const ScreenModel& screen, int row) {
  std::string text = screen_text(screen, 1, row, kColumns);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace quelmoth::testing

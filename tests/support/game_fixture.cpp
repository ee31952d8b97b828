/*
 * Runs game code until it finishes or its key script ends, and reads the result back from the
 * console's cells and the recorded tones.
 */
#include "tests/support/game_fixture.h"

#include "console/cp866.h"

namespace quelmoth::testing {

std::uint16_t ScriptedRandom::random_below(std::uint16_t n) {
  draws.push_back(n);
  std::uint16_t v = fallback;
  if (!script.empty()) {
    v = script.front();
    script.pop_front();
  }
  return n == 0 ? 0 : static_cast<std::uint16_t>(v % n);
}

bool GameFixture::run(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

std::string GameFixture::screen_text(int column, int row, int length) const {
  std::string bytes;
  // Columns count from 1, and a stretch past the right edge is cut short, not wrapped to the next
  // row.
  for (int c = column; c < column + length && c <= kColumns; ++c)
    bytes.push_back(static_cast<char>(console.screen().at(c, row).ch));
  return cp866_to_utf8(bytes);
}

std::string GameFixture::row_trimmed(int row) const {
  std::string text = screen_row(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

int GameFixture::tones() const {
  int n = 0;
  // Ends of tones are recorded with 0 hertz and add nothing.
  for (const ToneEvent& e : speaker.events) n += e.hertz != 0;
  return n;
}

}  // namespace quelmoth::testing

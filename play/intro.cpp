#include "play/intro.h"

#include <cstdint>

#include "console/pc_colors.h"

namespace quelmoth {

namespace {
// The rain is 14000 to 33999 characters: between 7 and 17 screenfuls.
constexpr std::uint16_t kRainLengthSpan = 20000;
constexpr int kRainLengthBase = 14000;
// Codes 32 to 231: no control codes, so the rain moves the cursor only by
// writing; it wraps and scrolls like any text.
constexpr std::uint16_t kRainCodeSpan = 200;
constexpr int kRainCodeBase = 32;
constexpr int kWelcomeColumn = 30;
constexpr int kWelcomeRow = 1;
constexpr std::uint16_t kPauseMs = 34000;
}  // namespace

void play_intro(Game& game) {
  Console& c = game.console;
  game.random.reseed_from_clock();
  const int length = game.random.random_below(kRainLengthSpan) + kRainLengthBase;
  for (int i = 0; i < length; ++i) {
    c.set_color(kLightGreen);
    const auto code = static_cast<std::uint8_t>(game.random.random_below(kRainCodeSpan) + kRainCodeBase);
    // One write per character, with the colour set before each. No wait
    // comes before the pause, so how much of the pouring shows is the
    // display's: a terminal gets the rain in pieces of a few kilobytes,
    // the Windows console and the page show where it ended, at the pause.
    c.write_text(Cp866Text::of_code(code));
  }
  c.delay_ms(kPauseMs);

  c.clear_screen();
  c.move_to(kWelcomeColumn, kWelcomeRow);
  // Green (not the rain's light green), blinking: the game's code 114.
  c.set_color(blinking_code(kGreen, kLightGrey));
  c.write_text("Welcome to Quelmoth!"_cp866);  // no new_line: the cursor waits behind the '!'
  c.delay_ms(kPauseMs);
}

}  // namespace quelmoth

// The Windows console's display as it runs (under wine here): the console
// calls and cells it writes for the intro's rain, for each main screen
// after `n`, for a blink phase and while nothing changes, on a screen
// buffer of its own, so that nothing shows on the console it runs in.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "bench/fixed_devices.h"
#include "console/console.h"
#include "console/pc_colors.h"
#include "front_end/blink_phase.h"
#include "game/game.h"
#include "platform/windows/windows_console_display.h"
#include "platform/windows/windows_console_screen.h"
#include "play/command_loop.h"
#include "play/day_steps.h"
#include "play/main_screen.h"
#include "tests/support/memory_file_store.h"
#include "tests/windows/own_console.h"

namespace {

using namespace quelmoth;
using Steady = std::chrono::steady_clock;

// The real screen buffer's calls, counted and timed.
class CountedScreen : public WindowsConsoleOutput {
 public:
  explicit CountedScreen(WindowsConsoleScreen& real) : real_(real) {}
  void write_cells(Position first, std::span<const WindowsConsoleCell> cells) override {
    timed([&] { real_.write_cells(first, cells); });
    cells_ += cells.size();
  }
  void scroll_up(WindowsConsoleCell fill) override {
    timed([&] { real_.scroll_up(fill); });
    ++scrolls_;
  }
  void place_cursor(Position where) override { timed([&] { real_.place_cursor(where); }); }
  // A blank counts as one call here; the screen buffer makes it two for
  // each row of the window beside or below the game (characters, then
  // attributes). The game blanks so at its first clear only.
  void blank_outside(std::uint16_t attributes) override { timed([&] { real_.blank_outside(attributes); }); }
  void blank_window(std::uint16_t attributes) override { timed([&] { real_.blank_window(attributes); }); }

  struct Counts {
    int calls = 0;
    std::size_t cells = 0;
    int scrolls = 0;
    double us = 0;
  };
  Counts take() {
    Counts c{calls_, cells_, scrolls_, us_};
    calls_ = scrolls_ = 0;
    cells_ = 0;
    us_ = 0;
    return c;
  }

 private:
  template <typename F>
  void timed(F f) {
    const auto start = Steady::now();
    f();
    us_ += std::chrono::duration<double, std::micro>(Steady::now() - start).count();
    ++calls_;
  }
  WindowsConsoleScreen& real_;
  int calls_ = 0;
  std::size_t cells_ = 0;
  int scrolls_ = 0;
  double us_ = 0;
};

// The game on the counted display, keys handed over one per wait, so that
// each key's work is one update.
class CountedGame : Keyboard, Speaker {
 public:
  // The console's cursor at `start`, as a shell leaves it.
  explicit CountedGame(HANDLE buffer, Position start = {1, 1})
      : real_(buffer), counted_(real_), display_(counted_, [this] { return blink_clock_ms; }) {
    const WindowSize size = real_.window_size();
    display_.set_window(start, size.columns, size.rows);
    console_.open_console();
  }

  void rain(int count) {
    std::mt19937 rng(1);
    for (int i = 0; i < count; ++i) {
      console_.set_color(kLightGreen);
      console_.write_text(Cp866Text::of_code(static_cast<std::uint8_t>(32 + rng() % 200)));
    }
    console_.delay_ms(34000);
    updates.push_back(counted_.take());
  }

  void play(std::string_view keys) {
    new_game(game_);
    draw_main_screen(game_);
    keys_.assign(keys.begin(), keys.end());
    keys_.push_back(static_cast<char>(kKeyEsc));
    run_command_loop(game_);
  }

  CountedScreen::Counts flush_again() {
    display_.flush();
    return counted_.take();
  }
  bool blinking() const { return display_.next_blink_change().has_value(); }

  std::uint64_t blink_clock_ms = 0;
  std::vector<CountedScreen::Counts> updates;

 private:
  std::optional<KeyPress> take_key() override {
    if (!ready_ || keys_.empty()) return std::nullopt;
    ready_ = false;
    KeyPress key{static_cast<std::uint8_t>(keys_.front()), 0};
    keys_.pop_front();
    return key;
  }
  void wait_for_input() override {
    updates.push_back(counted_.take());
    ready_ = true;
  }
  void tone_on(std::uint16_t) override {}
  void tone_off() override {}

  WindowsConsoleScreen real_;
  CountedScreen counted_;
  WindowsConsoleDisplay display_;
  InstantClock clock_;
  Console console_{display_, *this, clock_, *this};
  FixedSeedRandom random_;
  GameState state_;
  testing::MemoryFileStore files_;
  Game game_{console_, random_, state_, files_};
  std::deque<char> keys_;
  bool ready_ = false;
};

HANDLE new_buffer() {
  return CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   CONSOLE_TEXTMODE_BUFFER, nullptr);
}

// From (1, 1) the rain covers the screen before it first scrolls; from
// further down the shell's text above it scrolls away with it first.
void print_rain(Position start) {
  constexpr int kCharacters = 34000;
  HANDLE buffer = new_buffer();
  CountedGame game(buffer, start);
  const auto began = Steady::now();
  game.rain(kCharacters);
  const double ms = std::chrono::duration<double, std::milli>(Steady::now() - began).count();
  const CountedScreen::Counts& c = game.updates.back();
  std::printf("rain: %d characters from (%d, %d), shown at the pause: %d console calls (%d of them scrolls of "
              "the shell's text), %zu cells written; %.1f ms in all, %.1f ms of it in the console's calls\n",
              kCharacters, start.column, start.row, c.calls, c.scrolls, c.cells, ms, c.us / 1000);
  CloseHandle(buffer);
}

void print_next_day() {
  constexpr int kPresses = 60;
  HANDLE buffer = new_buffer();
  CountedGame game(buffer);
  game.play(std::string(kPresses, 'n'));
  int calls = 0, least_calls = 1 << 30, most_calls = 0;
  std::size_t cells = 0, least_cells = SIZE_MAX, most_cells = 0;
  double us = 0;
  for (std::size_t i = 1; i < game.updates.size(); ++i) {
    const CountedScreen::Counts& c = game.updates[i];
    calls += c.calls;
    least_calls = std::min(least_calls, c.calls);
    most_calls = std::max(most_calls, c.calls);
    cells += c.cells;
    least_cells = std::min(least_cells, c.cells);
    most_cells = std::max(most_cells, c.cells);
    us += c.us;
  }
  const double presses = static_cast<double>(game.updates.size() - 1);
  std::printf("main screen after n, %d presses: %.1f console calls per press (%d to %d), %.1f cells written "
              "(%zu to %zu) of 2000; %.0f us per press in the calls; first screen %d calls, %zu cells\n",
              kPresses, calls / presses, least_calls, most_calls, static_cast<double>(cells) / presses, least_cells,
              most_cells, us / presses, game.updates[0].calls, game.updates[0].cells);
  const CountedScreen::Counts again = game.flush_again();
  std::printf("nothing changed since the last wait: %d console calls, %zu cells\n", again.calls, again.cells);
  if (game.blinking()) {
    game.blink_clock_ms = kBlinkPhaseMs;
    const CountedScreen::Counts phase = game.flush_again();
    std::printf("a blink phase of the last main screen's blinking prices: %d console calls, %zu cells\n",
                phase.calls, phase.cells);
  } else {
    std::printf("the last main screen has no blinking price: no blink phase to count\n");
  }
  CloseHandle(buffer);
}

}  // namespace

int main() {
  if (!quelmoth::testing::has_console()) return quelmoth::testing::run_in_a_console_of_its_own();
  print_rain({1, 1});
  print_rain({1, 13});
  print_next_day();
  return 0;
}

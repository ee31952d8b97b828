// A whole game on the test devices and the terminal writer, intro first,
// then 1,000 commands and Esc: the program whose instructions the
// benchmark counts under valgrind.
//   valgrind --tool=callgrind --toggle-collect='quelmoth::run_command_loop*' bench_scripted_game
// counts only the commands. Saves go to memory: the figure is the game's
// own work, not the file system's.

#include <array>
#include <cstdio>
#include <random>
#include <string_view>

#include "platform/terminal/output/terminal_writer.h"
#include "play/startup.h"
#include "tests/support/fake_game.h"

namespace {

using namespace quelmoth;

// The same draws on every run, so that every run counts the same work.
class FixedSeedRandom : public Random {
 public:
  std::uint16_t random_below(std::uint16_t n) override {
    auto value = static_cast<std::uint16_t>(engine_() % n);
    if (first_draw_ < 0) first_draw_ = value;
    return value;
  }
  void reseed_from_clock() override { engine_.seed(20030101); }
  // The intro draws its rain's length first: 14000 plus this.
  int first_draw() const { return first_draw_; }

 private:
  std::mt19937 engine_;
  int first_draw_ = -1;
};

// Ten commands as a player gives them, every kind among them: deals,
// refusals, Esc in a menu, a save and a load.
constexpr std::array<std::string_view, 10> kCommands = {
    "n",                  // next day
    "b1" "1\r",           // buy a pistol
    "s1" "1\r",           // sell it
    "p1" "0\r",           // produce nothing
    "b4" "2\r",           // buy elerium 115
    "s2" "30000\r" "\r" "\x1b",  // refused, Enter, Esc in the menu
    "vbench\r",           // save
    "lbench\r",           // load it
    "p\x1b",              // production, left at once
    "n",
};
constexpr int kRounds = 100;

}  // namespace

int main() {
  // The real terminal writer, its bytes thrown away: its work is counted too.
  std::size_t bytes = 0;
  testing::FakeGame<TerminalWriter, FixedSeedRandom> fake([&bytes](std::string_view b) { bytes += b.size(); },
                                                          ColorDepth::Indexed256);
  fake.display.set_terminal({1, 1}, kColumns, kRows);
  for (int round = 0; round < kRounds; ++round)
    for (std::string_view command : kCommands) fake.keyboard.type(command);
  fake.keyboard.type("\x1b");
  run_game(fake.game);

  fake.display.flush();
  const GameState& state = fake.state;
  std::printf("intro with a rain of %d characters, then %d commands typed ahead, up to %d.%d.%d; %zu bytes "
              "to the terminal\n",
              14000 + fake.random.first_draw(), kRounds * static_cast<int>(kCommands.size()), state.day, state.month,
              state.year, bytes);
  return fake.keyboard.keys_left() == 0 ? 0 : 1;
}

// The intro on the fakes: the rain, the pauses, the welcome line, and the
// keys that wait through all of it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/cp866.h"
#include "console/pc_colors.h"
#include "play/intro.h"
#include "play/startup.h"
#include "tests/support/fake_game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/main_screen_title.h"

namespace quelmoth::testing {
namespace {

constexpr std::uint64_t kPauseMs = 34000;

// Keeps every cell the console sends, with the virtual time it was sent
// at, and the moments the console had the screen shown.
class IntroDisplay : public NullDisplay {
 public:
  IntroDisplay(Clock& clock, Position start) : NullDisplay(start), clock_(clock) {}

  struct Written {
    std::uint64_t time_ms;
    Position where;
    Cell cell;
  };
  struct Shown {
    std::uint64_t time_ms;
    std::size_t cells_before;  // how many cells had been written by then
  };

  void cell_written(Position where, Cell cell) override {
    NullDisplay::cell_written(where, cell);
    written.push_back({clock_.now_ms(), where, cell});
  }
  void flush() override {
    NullDisplay::flush();
    shown.push_back({clock_.now_ms(), written.size()});
  }
  void cleared(std::uint8_t attr) override {
    NullDisplay::cleared(attr);
    clear_times.push_back(clock_.now_ms());
  }

  std::vector<Written> written;
  std::vector<Shown> shown;
  std::vector<std::uint64_t> clear_times;

 private:
  Clock& clock_;
};

// One intro on its own devices, the console opened with the terminal's
// cursor at `start`.
struct IntroRig : FakeGame<IntroDisplay> {
  explicit IntroRig(Position start = {1, 1}) : FakeGame(start) { console.open_console(); }

  // The cells written before the first pause.
  std::vector<IntroDisplay::Written> rain() const {
    std::vector<IntroDisplay::Written> cells;
    for (const auto& w : display.written)
      if (w.time_ms == start_ms) cells.push_back(w);
    return cells;
  }

  std::uint64_t start_ms = clock.now_ms();
};

TEST(IntroTest, DrawsTheLengthFirstThenOneCodePerCharacter) {
  struct Case {
    std::uint16_t length_draw;
    int length;
  };
  const Case cases[] = {{0, 14000}, {19999, 33999}, {6543, 20543}};
  for (const Case& c : cases) {
    IntroRig rig;
    rig.random.script = {c.length_draw};
    play_intro(rig.game);

    std::vector<std::uint16_t> expected{0, 20000};  // 0 marks the reseed, before any draw
    expected.insert(expected.end(), static_cast<std::size_t>(c.length), 200);
    EXPECT_EQ(rig.random.draws, expected) << "length draw " << c.length_draw;
    EXPECT_EQ(rig.random.reseeds, 1);
    EXPECT_EQ(static_cast<int>(rig.rain().size()), c.length);
    EXPECT_EQ(rig.display.cells_written, c.length + 20) << "the rain and the welcome line, nothing else";
  }
}

TEST(IntroTest, EachDrawFallsAsItsCodeInLightGreenAndIsShownWhenThePauseBegins) {
  IntroRig rig;
  rig.random.script.push_back(0);  // 14000 characters
  for (int i = 0; i < 14000; ++i) rig.random.script.push_back(static_cast<std::uint16_t>(i % 200));
  play_intro(rig.game);

  const auto rain = rig.rain();
  ASSERT_EQ(rain.size(), 14000u);
  for (std::size_t i = 0; i < rain.size(); ++i) {
    ASSERT_EQ(rain[i].cell.ch, static_cast<int>(32 + i % 200)) << "character " << i;
    ASSERT_EQ(rain[i].cell.attr, attribute(kLightGreen, kBlack)) << "character " << i;
  }
  // No one sees the screen while the rain falls without a pause; it must
  // all be there once the game waits.
  bool shown_before_the_pause = false;
  for (const auto& s : rig.display.shown)
    if (s.time_ms == rig.start_ms && s.cells_before == rain.size()) shown_before_the_pause = true;
  EXPECT_TRUE(shown_before_the_pause) << "the rain held back past the start of the pause";
  EXPECT_EQ(rain.front().cell.ch, 32);
  EXPECT_EQ(rain[199].cell.ch, 231);
  EXPECT_EQ(cp866_glyph_utf8(rain[95].cell.ch), "⌂") << "0x7F is shown as its glyph";
}

TEST(IntroTest, RainPoursFromTheCursorOverTheOldScreenWrappingAndScrolling) {
  const Position start{41, 20};
  IntroRig rig(start);
  play_intro(rig.game);  // 14000 characters

  const auto rain = rig.rain();
  ASSERT_EQ(rain.size(), 14000u);
  const int first = (start.row - 1) * kColumns + (start.column - 1);
  for (std::size_t k = 0; k < rain.size(); ++k) {
    const int linear = first + static_cast<int>(k);
    const int row = linear / kColumns + 1;
    const Position expected{linear % kColumns + 1, row > kRows ? kRows : row};
    ASSERT_EQ(rain[k].where, expected) << "character " << k;
  }
  // The last character lands at (80, 25), which scrolls at once as well.
  EXPECT_EQ(rig.display.scrolls, (first + 14000) / kColumns - (kRows - 1));
  EXPECT_EQ(rig.display.clear_times, std::vector<std::uint64_t>{rig.start_ms + kPauseMs})
      << "nothing cleared before the rain";
}

TEST(IntroTest, TwoPausesAroundTheWelcomeScreen) {
  IntroRig rig;
  play_intro(rig.game);

  EXPECT_EQ(rig.clock.sleeps, (std::vector<std::uint64_t>{rig.start_ms + kPauseMs, rig.start_ms + 2 * kPauseMs}));
  EXPECT_EQ(rig.clock.now_ms(), rig.start_ms + 2 * kPauseMs);

  std::string welcome;
  for (const auto& w : rig.display.written) {
    if (w.time_ms == rig.start_ms) continue;
    EXPECT_EQ(w.time_ms, rig.start_ms + kPauseMs) << "the welcome line comes after the first pause";
    welcome.push_back(static_cast<char>(w.cell.ch));
  }
  EXPECT_EQ(welcome, "Welcome to Quelmoth!");

  // What the second pause shows: the welcome line and nothing else.
  const ScreenModel& screen = rig.console.screen();
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kColumns; ++col) {
      const Cell cell = screen.at(col, row);
      if (row == 1 && col >= 30 && col <= 49) {
        EXPECT_EQ(cell.ch, static_cast<std::uint8_t>("Welcome to Quelmoth!"[col - 30])) << col;
        EXPECT_EQ(cell.attr, attribute(kGreen, kBlack, true)) << col;
      } else {
        ASSERT_EQ(cell.ch, ' ') << col << "," << row;
        ASSERT_EQ(background_of(cell.attr), kBlack) << "background stays black at " << col << "," << row;
      }
    }
  }
  EXPECT_EQ(screen.cursor, (Position{50, 1}));
  EXPECT_TRUE(rig.speaker.events.empty());
}

TEST(IntroTest, ReadsNoKeys) {
  IntroRig rig;
  rig.keyboard.at(rig.start_ms, KeyPress{'a', 0});
  rig.keyboard.at(rig.start_ms + kPauseMs + 10, KeyPress{'b', 0});
  play_intro(rig.game);
  EXPECT_EQ(rig.keyboard.keys_left(), 2u);
  EXPECT_EQ(rig.console.read_key(), 'a');
  EXPECT_EQ(rig.console.read_key(), 'b');
}

// The intro inside the whole start-up.
class IntroStartupTest : public GameFixture {
 protected:
  void key_during_intro(std::uint64_t after_ms, std::uint8_t code) {
    keyboard.at(start_ms + after_ms, KeyPress{code, 0});
  }
  std::uint64_t start_ms = clock.now_ms();
};

TEST_F(IntroStartupTest, KeysTypedDuringTheIntroRunOnceTheMainScreenIsUp) {
  key_during_intro(5, 'n');
  key_during_intro(kPauseMs + 5, 'n');
  EXPECT_FALSE(run([&] { run_game(game); })) << "waits for more keys";
  EXPECT_EQ(screen_text(65, 1, 13), "Дата:3.1.2003");

  // The intro's own seeding and draws come first; new_game seeds again.
  ASSERT_GT(random.draws.size(), 14003u);
  EXPECT_EQ(random.draws[0], 0);
  EXPECT_EQ(random.draws[1], 20000);
  EXPECT_EQ(random.draws[14001], 200);
  EXPECT_EQ(random.draws[14002], 0) << "second seeding";
  EXPECT_EQ(random.draws[14003], 1500) << "money";
  EXPECT_EQ(random.reseeds, 2);
}

TEST_F(IntroStartupTest, EscDuringTheIntroEndsRightAfterTheFirstMainScreen) {
  key_during_intro(kPauseMs / 2, kKeyEsc);
  key_during_intro(kPauseMs / 2 + 1, 'n');
  EXPECT_TRUE(run([&] { run_game(game); }));
  EXPECT_EQ(state.day, 1) << "the n behind the Esc never runs";
  EXPECT_EQ(screen_text(1, 1, static_cast<int>(kMainScreenTitle.size())), kMainScreenTitle);
  EXPECT_EQ(screen_text(65, 1, 13), "Дата:1.1.2003");
  EXPECT_EQ(clock.now_ms() - start_ms, 2 * kPauseMs) << "no wait after the intro";
}

}  // namespace
}  // namespace quelmoth::testing

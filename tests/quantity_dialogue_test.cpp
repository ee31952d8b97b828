// The shared dialogue: menu keys, the tone, the rows of the prompt, the
// refusal and not-a-number paths, and what bad typing cannot do.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/cp866.h"
#include "model/trading.h"
#include "play/command_loop.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/screen_text.h"
#include "tests/support/trade_fixture.h"
#include "trade/quantity_dialogue.h"

namespace quelmoth::testing {
namespace {

using DialogueTest = TradeFixture;

TEST_F(DialogueTest, KeysWithoutAnEntryAreIgnoredWithoutToneOrRedraw) {
  struct Screen {
    void (*run)(Game&);
    const char* keys;
  };
  const Screen screens[] = {
      {run_selling, "0459aq \r\t"},  // three entries: 4 and 5 are no entry
      {run_buying, "06789z"},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.keys);
    GameState before = state;
    type(s.keys);
    type("пП"_cp866);
    press_extended(72);  // up arrow: 0, then 72 ('H')
    press_extended(59);  // F1: 0, then 59 (';')
    EXPECT_FALSE(run([&] { s.run(game); })) << "still waiting in the menu";
    EXPECT_EQ(display.clears, 1) << "the menu was drawn once";
    EXPECT_EQ(tones(), 0);
    EXPECT_EQ(state, before);
    display.clears = 0;
  }
}

TEST_F(DialogueTest, EscLeavesTheMenuWithoutToneOrChange) {
  GameState before = state;
  EXPECT_TRUE(buying("\x1b" "1"));
  EXPECT_EQ(tones(), 0);
  EXPECT_EQ(state, before);
  EXPECT_EQ(row_trimmed(13), "") << "nothing written after the menu, and the 1 never read";
}

TEST_F(DialogueTest, SecondCodeOfATwoCodeKeyChoosesTheEntryOfItsDigit) {
  press_extended('2');  // 0 is no entry; the next code, '2', is entry 2
  EXPECT_FALSE(selling(""));
  EXPECT_EQ(tones(), 1);
  EXPECT_EQ(row_trimmed(9), "Вы можете продать 4 ружей.");
}

TEST_F(DialogueTest, RefusalAcknowledgedThenMenuAgainAndToneOnTheNextChoice) {
  state.money = 1000;  // 4 pistols at 250, 3 rifles at 310
  EXPECT_TRUE(buying("15\rok\r" "23\r"));
  EXPECT_EQ(tones(), 2) << "each choice sounds the tone";
  EXPECT_EQ(display.clears, 2) << "the menu drawn afresh after the refusal";
  EXPECT_EQ(state.stock[0], 3) << "the refused pistols never arrive";
  EXPECT_EQ(state.stock[1], 7);
  EXPECT_EQ(state.money, 1000 - 3 * 310);
  EXPECT_EQ(row_trimmed(13), "Вы можете купить 3 ружей.") << "the second choice's screen";
  EXPECT_EQ(row_trimmed(16), "");
}

TEST_F(DialogueTest, AfterTheAcknowledgementTheMenuIsBack) {
  state.money = 1000;
  EXPECT_FALSE(buying("15\rok\r"));
  // The menu is back; the refusal screen is gone with its clear.
  EXPECT_EQ(row_trimmed(3), "1.Пистолеты.");
  EXPECT_EQ(row_trimmed(13), "");
  EXPECT_EQ(cursor(), (Position{1, 12}));
}

TEST_F(DialogueTest, RefusalScreenJustBeforeEnter) {
  state.money = 1000;
  EXPECT_FALSE(buying("15\rok"));
  EXPECT_EQ(row_trimmed(12), "");
  EXPECT_EQ(row_trimmed(13), "Вы можете купить 4 пистолетов.");
  EXPECT_EQ(row_trimmed(14), "Сколько покупаем:5");
  EXPECT_EQ(row_trimmed(15), "");
  EXPECT_EQ(row_trimmed(16), "Вы не можете купить столько единиц оружия!ok");
  EXPECT_EQ(attr_at(44, 16), 15) << "the echo in white";
}

// Each empty or blank line moves the number and all after it one row down.
TEST_F(DialogueTest, SkippedEmptyLinesMoveEverythingDown) {
  struct Case {
    const char* skipped;
    int number_row;
  };
  const Case cases[] = {{"", 14}, {"\r", 15}, {"\r   \r", 16}, {"\r\r\r\r", 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number_row);
    state.money = 1000;
    EXPECT_FALSE(buying(std::string("1") + c.skipped + "  9\rok"));
    const int r = c.number_row;
    EXPECT_EQ(row_trimmed(14), r == 14 ? "Сколько покупаем:  9" : "Сколько покупаем:");
    for (int row = 15; row < r; ++row) EXPECT_EQ(row_trimmed(row), "") << row;
    if (r > 14) {
      EXPECT_EQ(row_trimmed(r), "  9");
    }
    EXPECT_EQ(row_trimmed(r + 1), "");
    EXPECT_EQ(row_trimmed(r + 2), "Вы не можете купить столько единиц оружия!ok");
  }
}

TEST_F(DialogueTest, SkippedLinesOnTheSellScreen) {
  EXPECT_FALSE(selling("2\r5\rok"));
  EXPECT_EQ(row_trimmed(9), "Вы можете продать 4 ружей.");
  EXPECT_EQ(row_trimmed(10), "Сколько продаем:");
  EXPECT_EQ(row_trimmed(11), "5");
  EXPECT_EQ(row_trimmed(12), "");
  EXPECT_EQ(row_trimmed(13), "Вы не можете продать столько единиц оружия!ok");
}

// Anything but a number: told so in white, Enter, the menu, nothing changed.
TEST_F(DialogueTest, TextThatIsNoNumberIsToldAndChangesNothing) {
  const char* typed[] = {"5x", "abc", "+", "-", "$", "$g", "1.5", "2147483648", "-2147483649", "$100000000"};
  for (const char* t : typed) {
    SCOPED_TRACE(t);
    GameState before = state;
    EXPECT_FALSE(buying(std::string("1") + t + " 3\rok"));
    EXPECT_EQ(row_trimmed(13), "Вы можете купить 6 пистолетов.");
    EXPECT_EQ(row_trimmed(14), std::string("Сколько покупаем:") + t + " 3");
    EXPECT_EQ(row_trimmed(15), "");
    EXPECT_EQ(row_trimmed(16), "Нужно ввести число!ok");
    EXPECT_EQ(attr_at(1, 16), 15);
    EXPECT_EQ(state, before);
  }
}

TEST_F(DialogueTest, NotANumberReturnsToTheMenuLikeARefusal) {
  GameState before = state;
  EXPECT_TRUE(selling("2abc\r\r\x1b"));
  EXPECT_EQ(tones(), 1);
  EXPECT_EQ(display.clears, 2);
  EXPECT_EQ(state, before);
}

// One log of what the display and the speaker were told, in order, and
// the screen as it stood when the tone began.
class ToneOrderTest : public ::testing::Test {
 protected:
  class LoggingDisplay : public Display {
   public:
    explicit LoggingDisplay(std::vector<std::string>& log) : log_(log) {}
    Position open(const ScreenModel&) override { return {1, 1}; }
    void cell_written(Position p, Cell) override { log_.push_back("cell row " + std::to_string(p.row)); }
    void scrolled(std::uint8_t) override { log_.push_back("scroll"); }
    void cleared(std::uint8_t) override { log_.push_back("clear"); }
    void cursor_moved(Position) override { log_.push_back("cursor"); }
    void flush() override {}

   private:
    std::vector<std::string>& log_;
  };
  class LoggingSpeaker : public Speaker {
   public:
    LoggingSpeaker(std::vector<std::string>& log, Clock& clock) : log_(log), clock_(clock) {}
    void tone_on(std::uint16_t hz) override {
      log_.push_back("tone " + std::to_string(hz));
      on_at = clock_.now_ms();
      if (console) screen_at_tone = console->screen();
    }
    void tone_off() override {
      log_.push_back("silence");
      off_at = clock_.now_ms();
    }
    const Console* console = nullptr;
    ScreenModel screen_at_tone;
    std::uint64_t on_at = 0, off_at = 0;

   private:
    std::vector<std::string>& log_;
    Clock& clock_;
  };

  ToneOrderTest() {
    speaker.console = &console;
    console.open_console();
    state = trading_state();
  }

  std::size_t tone_index() const {
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i] == "tone 200") return i;
    return log.size();
  }

  std::vector<std::string> log;
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  LoggingDisplay display{log};
  LoggingSpeaker speaker{log, clock};
  Console console{display, keyboard, clock, speaker};
  ScriptedRandom random;
  GameState state;
  MemoryFileStore files;
  Game game{console, random, state, files};
};

TEST_F(ToneOrderTest, ChoiceSoundsTheToneBeforeAnythingIsWritten) {
  keyboard.type("1");
  EXPECT_THROW(run_buying(game), ScriptEnded);
  const ScreenModel& at_tone = speaker.screen_at_tone;
  EXPECT_EQ(row_trimmed(at_tone, 11), "5.Металл.") << "the menu is up";
  for (int row = 12; row <= kRows; ++row) EXPECT_EQ(row_trimmed(at_tone, row), "") << "row " << row;
  EXPECT_EQ(at_tone.cursor, (Position{1, 12}));

  const std::size_t t = tone_index();
  ASSERT_LT(t + 2, log.size());
  EXPECT_EQ(log[t + 1], "silence") << "nothing written or moved while it sounds";
  EXPECT_EQ(speaker.off_at - speaker.on_at, 500u);
  EXPECT_EQ(log[t + 2], "cursor") << "then the new line under the menu";
  EXPECT_EQ(row_trimmed(console.screen(), 13), "Вы можете купить 6 пистолетов.");
}

TEST_F(ToneOrderTest, CommandToneSoundsBeforeItsScreenOpens) {
  for (char key : {'b', 's', 'p'}) {
    SCOPED_TRACE(key);
    log.clear();
    keyboard.type(std::string(1, key));
    EXPECT_THROW(run_command_loop(game), ScriptEnded);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "tone 200") << "the tone comes first";
    EXPECT_EQ(log[1], "silence");
    EXPECT_EQ(log[2], "clear") << "then the screen";
  }
}

// Bad typing at the prompt cannot crash the game or change anything but
// through an accepted quantity.
using BadInputTest = TradeFixture;

TEST_F(BadInputTest, EndlessBlankLinesKeepAsking) {
  GameState before = state;
  EXPECT_FALSE(buying("1" + std::string(3000, '\r')));
  EXPECT_EQ(state, before);
  EXPECT_EQ(cursor(), (Position{1, kRows}));
  EXPECT_GT(display.scrolls, 2900) << "the blank rows scroll the screen on";
  EXPECT_EQ(tones(), 1);
}

TEST_F(BadInputTest, LongAndHighByteLinesAreNoNumber) {
  std::string high;
  for (int b = 128; b < 256; ++b) high.push_back(static_cast<char>(b));
  const std::string lines[] = {
      std::string(500, '7'),  // 126 characters kept, 32 of them read: far beyond 32 bits
      high,                   // Cyrillic, box drawing, 0xFF
      "5" + std::string("пять"_cp866.bytes()),
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line.size());
    GameState before = state;
    display.clears = 0;
    EXPECT_TRUE(buying("1" + line + "\r\r\x1b"));
    EXPECT_EQ(state, before);
    EXPECT_EQ(display.clears, 2) << "told, acknowledged, back in the menu";
  }
}

TEST_F(BadInputTest, CharactersPastTheLineLimitNeverCount) {
  // The 5 is the 127th character: dropped, so the line is blank and read again.
  EXPECT_TRUE(buying("1" + std::string(126, ' ') + "5\r2\r"));
  EXPECT_EQ(state.stock[0], 5);
}

// Random key streams in the dialogue: the holdings change only as one
// accepted quantity q, not above its good's limit, changes them.
TEST_F(BadInputTest, RandomTypingChangesHoldingsOnlyByAnAcceptedQuantity) {
  std::mt19937 rng(20030101);
  const std::string alphabet = "0123456789+-$aAfFgx  ";
  int accepted = 0, told = 0;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    state.money = 1500;
    state.stock = {3, 4, 0, 12, 40};
    const GameState before = state;
    display.clears = 0;

    type("1");
    const int length = std::uniform_int_distribution<int>(0, 200)(rng);
    for (int i = 0; i < length; ++i) {
      const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
      if (kind < 6) {
        type(std::string(1, alphabet[rng() % alphabet.size()]));
      } else if (kind < 8) {
        type(std::string(1, static_cast<char>(128 + rng() % 128)));
      } else if (kind == 8) {
        type(std::string(1, static_cast<char>(rng() % 32)));  // Enter, Esc, Backspace among them
      } else {
        press_extended(static_cast<std::uint8_t>(rng() % 256));
      }
    }
    type("\r\r\x1b");
    run([&] { run_buying(game); });

    GameState expected = before;
    int goods_changed = 0;
    for (std::size_t g = 0; g < kGoodCount; ++g) {
      const GoodKind good = static_cast<GoodKind>(g);
      // Small stocks and a q from -32768 up to a limit of at most 45: the difference fits.
      const auto q = static_cast<std::int16_t>(state.stock[g] - before.stock[g]);
      if (q == 0) continue;
      ++goods_changed;
      EXPECT_LE(q, buy_limit(before, good)) << "good " << g;
      expected = buy(before, good, q);
    }
    EXPECT_LE(goods_changed, 1) << "one quantity ends the screen";
    EXPECT_EQ(state, expected);
    accepted += goods_changed;
    told += display.clears > 1;
    // Keys left over after the screen returned belong to no later round.
    while (console.key_waiting()) console.read_key();
  }
  EXPECT_GT(accepted, 0) << "the streams reach both outcomes";
  EXPECT_GT(told, 0);
}

}  // namespace
}  // namespace quelmoth::testing

// Saving and loading through the prompt, on saved games kept in memory.
// What a real disk does with them is in posix_file_store_test.cpp.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/cp866.h"
#include "game/saved_file_store.h"
#include "save/save_commands.h"
#include "play/command_loop.h"
#include "play/main_screen.h"
#include "tests/support/example_game.h"
#include "tests/support/game_fixture.h"
#include "tests/support/main_screen_title.h"

namespace quelmoth::testing {
namespace {

using Files = std::map<std::string, std::string>;

// Each test starts with the example state drawn as the main screen and types its keys ahead of the
// command. save() and load() return true when the command came back, false when the keys ran out
// while it still waited, so a test can stop halfway and look at the screen.
class SaveCommandsTest : public GameFixture {
 protected:
  SaveCommandsTest() {
    console.open_console();
    state = example_state();
    draw_main_screen(game);
  }

  // Puts the bytes straight into the map, past the save command, and replaces a file already
  // there.
  void plant(const std::string& name, const std::string& bytes) { files.files()[name] = bytes; }
  // at() throws for a name that was not saved, where [] would add an empty file and hide the
  // mistake.
  std::string saved(const std::string& name) { return files.files().at(name); }

  bool save(std::string_view keys) {
    type(keys);
    return run([&] { save_game(game); });
  }
  bool load(std::string_view keys) {
    type(keys);
    return run([&] { load_game(game); });
  }

  // A failure line: blinking white at (1, 1) on an otherwise blank screen.
  void expect_failure_screen(const std::string& text) {
    EXPECT_EQ(row_trimmed(1), text);
    EXPECT_EQ(attr_at(1, 1), 0x8F) << "blinking white";
    for (int row = 2; row <= kRows; ++row) EXPECT_EQ(row_trimmed(row), "") << "row " << row;
  }
};

TEST_F(SaveCommandsTest, PromptOnRow22EchoesTheNameInWhiteFromColumn19) {
  EXPECT_FALSE(save("abc"));  // no Enter yet: still typing
  EXPECT_EQ(row_trimmed(22), "Введите имя файла:abc");
  // The prompt fills columns 1 to 18 and abc columns 19 to 21, so both ends of each are checked
  // and the cursor waits at 22.
  for (int column : {1, 18, 19, 21}) EXPECT_EQ(attr_at(column, 22), 15) << column;
  EXPECT_EQ(cursor(), (Position{22, 22}));
  EXPECT_EQ(row_trimmed(1).substr(0, kMainScreenTitle.size()), kMainScreenTitle) << "the main screen stays around it";
  EXPECT_EQ(screen_text(45, 23, 10), "Пулемёты:0");
}

TEST_F(SaveCommandsTest, SavedFileHoldsExactlyTheFourteenLines) {
  GameState before = state;
  EXPECT_TRUE(save("game\r"));
  EXPECT_EQ(files.files(), (Files{{"game", kExampleFile}})) << "no extension";
  EXPECT_EQ(state, before);
  EXPECT_EQ(row_trimmed(1).substr(0, kMainScreenTitle.size()), kMainScreenTitle) << "no message on success";
}

TEST_F(SaveCommandsTest, SavingOverALongerFileLeavesNothingOfIt) {
  // The old file starts with other bytes and is far longer than the new one, so a save that only
  // overwrote the beginning would leave a tail.
  plant("game", std::string(5000, '7') + "\r\n" + kExampleFile + kExampleFile);
  EXPECT_TRUE(save("game\r"));
  EXPECT_EQ(saved("game"), kExampleFile);
}

TEST_F(SaveCommandsTest, NameIsTheFirstEightCharactersBlanksKept) {
  // Blanks count towards the eight: two letters, four blanks and two letters use them up, and "
  // ef" is dropped. Shorter names keep their blanks at either end.
  const struct {
    const char* typed;
    const char* file;
  } cases[] = {
      {"savegame.txt", "savegame"},
      {"ab    cd ef", "ab    cd"},
      {" x", " x"},
      {"x  ", "x  "},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(save(std::string(c.typed) + "\r")) << c.typed;
    EXPECT_EQ(files.files(), (Files{{c.file, kExampleFile}})) << c.typed << ": exactly the name " << c.file;
    // Emptied so that the next comparison of the whole map sees only its own file.
    files.files().clear();
    draw_main_screen(game);
  }
}

TEST_F(SaveCommandsTest, CyrillicNameGoesToTheStoreInCodePage866) {
  type("торговля1\r"_cp866);  // nine letters: the 1 is dropped
  EXPECT_TRUE(run([&] { save_game(game); }));
  EXPECT_EQ(files.files(), (Files{{std::string("торговля"_cp866.bytes()), kExampleFile}}));
  plant(std::string("игра"_cp866.bytes()), kExampleFile);
  // Cleared so that 987 can only come from the file.
  state = GameState{};
  type("игра\r"_cp866);
  EXPECT_TRUE(run([&] { load_game(game); }));
  EXPECT_EQ(state.money, 987);
}

TEST_F(SaveCommandsTest, RoundTripIncludingNegativesKeepsTheDate) {
  state.money = -32768;
  state.stock = {-25, 32767, -1, 0, -32768};
  state.buy_price = {1, -2, 300, -400, 5000};
  state.sell_price = {-32768, 32767, -9};
  GameState saved = state;
  EXPECT_TRUE(save("g\r"));

  // The numbers are replaced and the date moved, so the load has to bring back the former and
  // leave 3.11.2007 alone.
  state.money = 5;
  state.stock = {};
  state.buy_price = {};
  state.sell_price = {};
  state.day = 3;
  state.month = 11;
  state.year = 2007;
  EXPECT_TRUE(load("g\r"));
  GameState expected = saved;
  expected.day = 3;
  expected.month = 11;
  expected.year = 2007;
  EXPECT_EQ(state, expected);
}

TEST_F(SaveCommandsTest, FileWithFewerNumbersLoadsZerosForTheRest) {
  // The file alternates stock and buy price, so 3 and 250 belong to the first good and 1 is the
  // stock of the second. The other eleven values become 0, money included, instead of keeping what
  // the state held.
  plant("three", "3\r\n250\r\n1\r\n");
  EXPECT_TRUE(load("three\r"));
  EXPECT_EQ(state.stock, (std::array<std::int16_t, 5>{3, 1, 0, 0, 0}));
  EXPECT_EQ(state.buy_price, (std::array<std::int16_t, 5>{250, 0, 0, 0, 0}));
  EXPECT_EQ(state.sell_price, (std::array<std::int16_t, 3>{0, 0, 0}));
  EXPECT_EQ(state.money, 0);
  EXPECT_EQ(state.day, 17);
  EXPECT_EQ(state.year, 2004);
}

TEST_F(SaveCommandsTest, WhatTheStoreDoesNotHoldIsFileNotFound) {
  plant("game", kExampleFile);
  GameState before = state;
  // A name must match exactly: a shorter one, or one with a blank behind it, is another file. The
  // first Enter ends the name, the second acknowledges the message.
  for (const char* name : {"missing", "", "gam", "game "}) {
    draw_main_screen(game);
    EXPECT_TRUE(load(std::string(name) + "\r\r")) << name;
    expect_failure_screen("File not found!");
    EXPECT_EQ(cursor(), (Position{1, 2})) << name << ": the Enter was taken";
    EXPECT_EQ(state, before) << name;
  }
}

TEST_F(SaveCommandsTest, FileNotFoundWaitsForEnterWithTheEchoBehindIt) {
  EXPECT_FALSE(load("missing\rok"));
  EXPECT_EQ(row_trimmed(1), "File not found!ok");
}

TEST_F(SaveCommandsTest, DamagedFileIsReportedAndChangesNothing) {
  // Three files hold a token that is no number or does not fit 32 bits; two use up kSavedFileLimit
  // bytes before the fourteenth value. Good values ahead of the damage must not reach the state
  // either.
  const std::string damaged[] = {
      "1\r\n2\r\n12abc\r\n",
      "3\r\n250\r\n-\r\n",
      "2147483648\r\n",
      std::string(kSavedFileLimit + 1, ' '),  // no value comes before the limit
      "1\r\n2\r\n" + std::string(kSavedFileLimit, '\n'),
  };
  state.day = 9;
  GameState before = state;
  for (const std::string& bytes : damaged) {
    plant("bad", bytes);
    draw_main_screen(game);
    EXPECT_TRUE(load("bad\r\r")) << bytes.substr(0, 20);
    expect_failure_screen("File is damaged!");
    EXPECT_EQ(state, before) << bytes.substr(0, 20);
  }
}

TEST_F(SaveCommandsTest, FileWithALongTailLoads) {
  // The tails come after the fourteenth value, where the limit no longer counts; the last makes
  // the file longer than kSavedFileLimit and it still loads.
  const std::string tails[] = {std::string(70000, ' '), std::string(70000, 'x'), std::string(kSavedFileLimit, '\n')};
  for (const std::string& tail : tails) {
    plant("big", kExampleFile + tail);
    state = GameState{};
    EXPECT_TRUE(load("big\r"));
    EXPECT_EQ(state.money, 987);
    EXPECT_EQ(state.stock[3], 12);
  }
}

TEST_F(SaveCommandsTest, SaveTheStoreRefusesIsReportedAndChangesNothing) {
  plant("game", "old\r\n");
  files.refuse_writes = true;
  GameState before = state;
  // A file already there, a new name and an empty one: the old bytes must survive and no new entry
  // may appear.
  for (const char* name : {"game", "new", ""}) {
    draw_main_screen(game);
    EXPECT_TRUE(save(std::string(name) + "\r\r")) << name;
    expect_failure_screen("File not saved!");
    EXPECT_EQ(files.files(), (Files{{"game", "old\r\n"}})) << name;
    EXPECT_EQ(state, before) << name;
  }
}

TEST_F(SaveCommandsTest, AnEmptyNameIsNotSaved) {
  // Writes are not refused here, so the empty name alone brings the failure.
  EXPECT_TRUE(save("\r\r"));
  expect_failure_screen("File not saved!");
  EXPECT_TRUE(files.files().empty());
}

class SaveLoadCommandLoopTest : public SaveCommandsTest {
 protected:
  // The first key picks the command and the rest answer its prompt. False means the keys ran out
  // while the loop was still running.
  bool loop(std::string_view keys) {
    type(keys);
    return run([&] { run_command_loop(game); });
  }
};

TEST_F(SaveLoadCommandLoopTest, VSavesWithoutToneDayOrPricesThenRedraws) {
  EXPECT_FALSE(loop("vgame\r"));
  EXPECT_EQ(saved("game"), kExampleFile);
  EXPECT_EQ(tones(), 0);
  EXPECT_TRUE(random.draws.empty()) << "no new prices";
  EXPECT_EQ(screen_text(65, 1, 14), "Дата:17.6.2004");
  EXPECT_EQ(row_trimmed(22), "") << "the prompt is gone with the redraw";
  EXPECT_EQ(cursor(), (Position{1, 24}));
}

TEST_F(SaveLoadCommandLoopTest, LShowsTheLoadedValuesUnderTheSameDate) {
  // Five pairs of stock and buy price, then three sell prices, then the money: the third good has
  // buy price 300 and sell price 350, and the fifth has stock 9.
  plant("other", "5\r\n100\r\n6\r\n200\r\n7\r\n300\r\n8\r\n40\r\n9\r\n50\r\n150\r\n250\r\n350\r\n-25\r\n");
  EXPECT_FALSE(loop("lother\r"));
  EXPECT_EQ(tones(), 0);
  EXPECT_TRUE(random.draws.empty());
  EXPECT_EQ(screen_text(65, 1, 14), "Дата:17.6.2004");
  EXPECT_EQ(row_trimmed(1).substr(44), "Деньги:-25          Дата:17.6.2004");
  EXPECT_EQ(screen_text(45, 7, 13), "Пистолеты:100");
  EXPECT_EQ(screen_text(65, 11, 12), "Пулемёты:350");
  EXPECT_EQ(attr_at(65, 11), 0x8E) << "350 above 300 blinks";
  EXPECT_EQ(screen_text(60, 23, 8), "Металл:9");
}

TEST_F(SaveLoadCommandLoopTest, LOfAMissingFileComesBackToTheSameMainScreen) {
  // A copy taken before the loop runs; the comparison below covers characters, not colours.
  ScreenModel before = console.screen();
  EXPECT_FALSE(loop("lmissing\r\r"));
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kColumns; ++col) ASSERT_EQ(console.screen().at(col, row).ch, before.at(col, row).ch);
  EXPECT_EQ(state.money, 987);
}

}  // namespace
}  // namespace quelmoth::testing

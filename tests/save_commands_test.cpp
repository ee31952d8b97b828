// Saving and loading through the prompt, on real files in a fresh folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "console/cp866.h"
#include "platform/posix/posix_file_store.h"
#include "save/save_commands.h"
#include "shell/command_loop.h"
#include "shell/main_screen.h"
#include "tests/support/game_fixture.h"

namespace quelmoth::testing {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, made the current folder (names typed
// at the prompt are short and relative), removed with all it holds after.
class ScratchFolder {
 public:
  ScratchFolder() {
    char templ[] = "/tmp/quelmoth-save-XXXXXX";
    if (::mkdtemp(templ) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
    old_ = fs::current_path();
    fs::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::current_path(old_, ignored);
    fs::remove_all(path_, ignored);
  }
  // Everything in the folder, by name.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(path_)) out.insert(entry.path().filename().string());
    return out;
  }

 private:
  fs::path path_, old_;
};

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kExampleFile =
    "3\r\n250\r\n1\r\n310\r\n0\r\n207\r\n12\r\n33\r\n9\r\n41\r\n180\r\n299\r\n160\r\n987\r\n";

class SaveCommandsTest : public GameFixture {
 protected:
  SaveCommandsTest() {
    console.open_console();
    state.day = 17;
    state.month = 6;
    state.year = 2004;
    state.money = 987;
    state.buy_price = {250, 310, 207, 33, 41};
    state.sell_price = {180, 299, 160};
    state.stock = {3, 1, 0, 12, 9};
    draw_main_screen(game);
  }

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

  ScratchFolder folder;
};

TEST_F(SaveCommandsTest, PromptOnRow22EchoesTheNameInWhiteFromColumn19) {
  EXPECT_FALSE(save("abc"));  // no Enter yet: still typing
  EXPECT_EQ(row_trimmed(22), "Введите имя файла:abc");
  for (int column : {1, 18, 19, 21}) EXPECT_EQ(attr_at(column, 22), 15) << column;
  EXPECT_EQ(cursor(), (Position{22, 22}));
  EXPECT_EQ(row_trimmed(1).substr(0, 22), "Quelmoth. version 1.01") << "the main screen stays around it";
  EXPECT_EQ(screen_text(45, 23, 10), "Пулемёты:0");
}

TEST_F(SaveCommandsTest, SavedFileHoldsExactlyTheFourteenLines) {
  GameState before = state;
  EXPECT_TRUE(save("game\r"));
  EXPECT_EQ(read_file("game"), kExampleFile);
  EXPECT_EQ(folder.names(), std::set<std::string>{"game"}) << "no extension, no temporary left";
  EXPECT_EQ(state, before);
  EXPECT_EQ(row_trimmed(1).substr(0, 22), "Quelmoth. version 1.01") << "no message on success";
}

TEST_F(SaveCommandsTest, SavingOverALongerFileLeavesNothingOfIt) {
  write_file("game", std::string(5000, '7') + "\r\n" + kExampleFile + kExampleFile);
  EXPECT_TRUE(save("game\r"));
  EXPECT_EQ(read_file("game"), kExampleFile);
}

TEST_F(SaveCommandsTest, NameIsTheFirstEightCharactersBlanksKept) {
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
    EXPECT_EQ(read_file(c.file), kExampleFile) << c.typed;
    fs::remove(c.file);
    EXPECT_TRUE(folder.names().empty()) << c.typed << ": the file had exactly the name " << c.file;
    draw_main_screen(game);
  }
}

TEST_F(SaveCommandsTest, CyrillicNameReachesTheFileSystemAsUtf8) {
  type("торговля1\r"_cp866);  // nine letters: the 1 is dropped
  EXPECT_TRUE(run([&] { save_game(game); }));
  EXPECT_EQ(folder.names(), std::set<std::string>{"торговля"});
  write_file("игра", kExampleFile);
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
  write_file("three", "3\r\n250\r\n1\r\n");
  EXPECT_TRUE(load("three\r"));
  EXPECT_EQ(state.stock, (std::array<std::int16_t, 5>{3, 1, 0, 0, 0}));
  EXPECT_EQ(state.buy_price, (std::array<std::int16_t, 5>{250, 0, 0, 0, 0}));
  EXPECT_EQ(state.sell_price, (std::array<std::int16_t, 3>{0, 0, 0}));
  EXPECT_EQ(state.money, 0);
  EXPECT_EQ(state.day, 17);
  EXPECT_EQ(state.year, 2004);
}

TEST_F(SaveCommandsTest, WhatCannotBeOpenedIsFileNotFound) {
  fs::create_directory("folder");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);  // no writer: opening it without care would wait forever
  fs::create_symlink("/dev/null", "device");
  fs::create_symlink("nowhere", "dangling");
  const char* const names[] = {"missing", "folder", "fifo", "device", "dangling", ""};
  GameState before = state;
  ::alarm(10);  // a load that waits on the FIFO ends the test by the signal, not by a hang
  for (const char* name : names) {
    draw_main_screen(game);
    EXPECT_TRUE(load(std::string(name) + "\r\r")) << name;
    expect_failure_screen("File not found!");
    EXPECT_EQ(cursor(), (Position{1, 2})) << name << ": the Enter was taken";
    EXPECT_EQ(state, before) << name;
  }
  ::alarm(0);
}

TEST_F(SaveCommandsTest, FileNotFoundWaitsForEnterWithTheEchoBehindIt) {
  EXPECT_FALSE(load("missing\rok"));
  EXPECT_EQ(row_trimmed(1), "File not found!ok");
}

TEST_F(SaveCommandsTest, DamagedFileIsReportedAndChangesNothing) {
  const std::string damaged[] = {
      "1\r\n2\r\n12abc\r\n",
      "3\r\n250\r\n-\r\n",
      "2147483648\r\n",
      std::string(kSavedFileLimit + 1, ' '),
      kExampleFile + std::string(kSavedFileLimit, '\n'),  // good values, but no saved game is that large
  };
  state.day = 9;
  GameState before = state;
  for (const std::string& bytes : damaged) {
    write_file("bad", bytes);
    draw_main_screen(game);
    EXPECT_TRUE(load("bad\r\r")) << bytes.substr(0, 20);
    expect_failure_screen("File is damaged!");
    EXPECT_EQ(state, before) << bytes.substr(0, 20);
  }
}

TEST_F(SaveCommandsTest, FileOfTheLargestSizeAllowedStillLoads) {
  std::string bytes = kExampleFile;
  bytes.resize(kSavedFileLimit, ' ');
  write_file("big", bytes);
  state = GameState{};
  EXPECT_TRUE(load("big\r"));
  EXPECT_EQ(state.money, 987);
  EXPECT_EQ(state.stock[3], 12);
}

class RefusedSaveTest : public SaveCommandsTest {
 protected:
  // A save that fails is reported, and leaves the folder and the game as they were.
  void expect_refused(const std::string& typed) {
    std::set<std::string> names = folder.names();
    GameState before = state;
    draw_main_screen(game);
    EXPECT_TRUE(save(typed + "\r\r")) << typed;
    expect_failure_screen("File not saved!");
    EXPECT_EQ(folder.names(), names) << typed << ": nothing added, nothing taken";
    EXPECT_EQ(state, before);
  }
};

TEST_F(RefusedSaveTest, NoRoomLeavesTheOldFileByteForByte) {
  const std::string old = std::string(200, 'x') + "\r\n";
  write_file("game", old);
  // A file size limit makes the write fail part-way, as a full disk would,
  // also for root. The signal it raises is the game's to ignore.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  expect_refused("game");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(read_file("game"), old);
}

TEST_F(RefusedSaveTest, NamesThatCannotBeSaved) {
  write_file("plain", "keep\r\n");
  fs::create_directory("folder");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  fs::create_symlink("gone/x", "dangling");
  for (const char* name : {"", "folder", "fifo", "dangling", "none/x", "plain/x", "folder/"}) expect_refused(name);
  EXPECT_EQ(read_file("plain"), "keep\r\n");
  EXPECT_TRUE(fs::is_empty("folder"));
  EXPECT_TRUE(fs::is_fifo("fifo"));
}

TEST_F(RefusedSaveTest, FolderThatRefusesWriting) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  fs::create_directory("ro");
  write_file("ro/game", "old\r\n");
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
  expect_refused("ro/game");
  fs::permissions("ro", fs::perms::owner_all);
  EXPECT_EQ(read_file("ro/game"), "old\r\n");
}

TEST_F(SaveCommandsTest, SavingOverAFileKeepsItsPermissionsAndLinks) {
  write_file("real", "old\r\n");
  fs::permissions("real", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real", "link");
  EXPECT_TRUE(save("link\r"));
  EXPECT_TRUE(fs::is_symlink("link"));
  EXPECT_EQ(read_file("real"), kExampleFile);
  EXPECT_EQ(fs::status("real").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"link", "real"}));
}

TEST_F(SaveCommandsTest, NameWithAFolderSavesThere) {
  fs::create_directory("sub");
  EXPECT_TRUE(save("sub/game\r"));
  EXPECT_EQ(read_file("sub/game"), kExampleFile);
  EXPECT_EQ(std::distance(fs::directory_iterator("sub"), fs::directory_iterator()), 1);
}

class SaveLoadCommandLoopTest : public SaveCommandsTest {
 protected:
  bool loop(std::string_view keys) {
    type(keys);
    return run([&] { run_command_loop(game); });
  }
};

TEST_F(SaveLoadCommandLoopTest, VSavesWithoutToneDayOrPricesThenRedraws) {
  EXPECT_FALSE(loop("vgame\r"));
  EXPECT_EQ(read_file("game"), kExampleFile);
  EXPECT_EQ(tones(), 0);
  EXPECT_TRUE(random.draws.empty()) << "no new prices";
  EXPECT_EQ(screen_text(65, 1, 14), "Дата:17.6.2004");
  EXPECT_EQ(row_trimmed(22), "") << "the prompt is gone with the redraw";
  EXPECT_EQ(cursor(), (Position{1, 24}));
}

TEST_F(SaveLoadCommandLoopTest, LShowsTheLoadedValuesUnderTheSameDate) {
  write_file("other", "5\r\n100\r\n6\r\n200\r\n7\r\n300\r\n8\r\n40\r\n9\r\n50\r\n150\r\n250\r\n350\r\n-25\r\n");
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
  ScreenModel before = console.screen();
  EXPECT_FALSE(loop("lmissing\r\r"));
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kColumns; ++col) ASSERT_EQ(console.screen().at(col, row).ch, before.at(col, row).ch);
  EXPECT_EQ(state.money, 987);
}

}  // namespace
}  // namespace quelmoth::testing

// Saves killed at random instants (kill -9) in a stream of saves, on the
// real file system of the temporary folder: the saved game must always be
// one whole save, and whatever a kill leaves beside it must be gone after
// the next save in that folder.
//
// Measured on ext4 (Debian 12; this test ten times over, 2,000 kills of
// each kind): no torn, empty or mixed game. With unnamed new files, 31
// kills (1.6 %) left a whole save under a hidden name beside the game, the
// kill falling between naming the file and the rename; with hidden names
// from the start, 1,204 kills (60 %) did, the kill falling anywhere between
// creating the file and the rename. Each was gone after the next save. The
// store before these two, which removed nothing, left a file after 98 of
// 199 kills, for good.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "platform/posix/posix_file_store.h"
#include "save/saved_game_reader.h"
#include "tests/support/disk_folder.h"
#include "tests/support/example_game.h"

namespace quelmoth::testing {
namespace {

constexpr int kKills = 200;
constexpr int kLongestWaitUs = 3000;  // a few saves' time, fsync included

// Two saves of different lengths, so a mixed file shows.
const std::string& kShortGame = kExampleFile;
std::string long_game() {
  std::string bytes;
  for (int i = 0; i < 14; ++i) bytes += "-32768\r\n";
  return bytes;
}

struct KillCase {
  const char* name;
  bool unnamed;
};
void PrintTo(const KillCase& kind, std::ostream* out) { *out << kind.name; }
class SaveKillTest : public ::testing::TestWithParam<KillCase> {};

constexpr KillCase kKillCases[] = {
#ifdef QUELMOTH_WITH_UNNAMED_FILES
    {"unnamed", true},
#endif
    {"hidden_names", false},
};
INSTANTIATE_TEST_SUITE_P(NewFiles, SaveKillTest, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One whole save: either game byte for byte. Where the store writes old
// files in place (kOldFilesReplacedWhole false) a kill may also leave a
// file that loads as either, the reader taking the first 14 values: the
// short game over the start of the long one, before the cut, or the short
// one still followed by the NULs of the room taken for the long one.
bool whole_save(const std::string& bytes, const std::string& long_bytes) {
  if (bytes == kShortGame || bytes == long_bytes) return true;
  if (kOldFilesReplacedWhole) return false;
  const std::optional<SavedValues> values = read_saved_values(bytes);
  return values && (values == read_saved_values(kShortGame) || values == read_saved_values(long_bytes));
}

TEST_P(SaveKillTest, AKilledSaveNeverTearsTheGameAndLeavesNothingForGood) {
  DiskFolder folder;
  const std::string game = folder.path("game");
  const std::string typed = typed_name(game);
  const std::string long_bytes = long_game();
  write_file(game, kShortGame);
  const bool unnamed = GetParam().unnamed;

  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> wait_us(0, kLongestWaitUs);
  int torn = 0, left_something = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      PosixFileStore store(unnamed);
      for (unsigned i = 0;; ++i) store.replace(typed, i % 2 ? kShortGame : long_bytes);
    }
    ::usleep(static_cast<useconds_t>(wait_us(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const std::string bytes = read_file(game);
    if (!whole_save(bytes, long_bytes)) ++torn;
    // Left by this kill: the first save of the next stream removes it.
    if (folder.names() != std::set<std::string>{"game"}) ++left_something;
  }
  PosixFileStore store(unnamed);
  EXPECT_TRUE(store.replace(typed, kShortGame));

  std::cout << GetParam().name << ": " << kKills << " kills, " << torn << " torn games, " << left_something
            << " kills left a file beside the game (seed " << seed << ")\n";
  EXPECT_EQ(torn, 0) << "seed " << seed;
  EXPECT_EQ(folder.names(), std::set<std::string>{"game"}) << "the next save removed what kills left";
  if (unnamed) {
    EXPECT_LE(left_something, kKills / 4) << "only a kill between naming and rename leaves a file";
  }
}

}  // namespace
}  // namespace quelmoth::testing

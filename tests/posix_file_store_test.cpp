// The saved-file store of the terminal game on a real disk: what it reads,
// what it replaces and what it leaves alone, each test in a fresh folder.
// Names given to the store are paths into that folder, so no test changes
// the current folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/cp866_text.h"
#include "platform/posix/posix_file_store.h"
#include "tests/support/child_process.h"
#include "tests/support/disk_folder.h"
#include "tests/support/example_game.h"

namespace quelmoth::testing {
namespace {

namespace fs = std::filesystem;

struct stat stat_of(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) ADD_FAILURE() << "no " << path;
  return st;
}

// Both ways of making the new file of a save: unnamed until complete where
// the system and the file system have such files (as Linux's here), and
// hidden names from the start where they do not.
struct StoreKind {
  const char* name;
  bool unnamed;
};
constexpr StoreKind kStoreKinds[] = {
#ifdef QUELMOTH_WITH_UNNAMED_FILES
    {"unnamed", true},
#endif
    {"hidden_names", false},
};
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class PosixFileStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  std::string path(const std::string& leaf) const { return folder.path(leaf); }
  // The same path as a name typed at the prompt.
  std::string name(const std::string& leaf) const { return typed_name(path(leaf)); }
  std::set<std::string> names() const { return folder.names(); }

  // A replace that fails and leaves the folder as it was.
  void expect_refused(const std::string& leaf) {
    std::set<std::string> before = names();
    EXPECT_FALSE(store.replace(leaf.empty() ? "" : name(leaf), kExampleFile)) << leaf;
    EXPECT_EQ(names(), before) << leaf << ": nothing added, nothing taken";
  }

  DiskFolder folder;
  PosixFileStore store{GetParam().unnamed};
};

INSTANTIATE_TEST_SUITE_P(NewFiles, PosixFileStoreTest, ::testing::ValuesIn(kStoreKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PosixFileStoreTest, ReplaceWritesExactlyTheBytesUnderTheName) {
  write_file(path("game"), std::string(5000, '7') + "\r\n");
  const ino_t old_inode = stat_of(path("game")).st_ino;
  EXPECT_TRUE(store.replace(name("game"), kExampleFile));
  EXPECT_TRUE(store.replace(name("new"), kExampleFile));
  EXPECT_EQ(read_file(path("game")), kExampleFile);
  EXPECT_EQ(read_file(path("new")), kExampleFile);
  EXPECT_EQ(stat_of(path("game")).st_ino != old_inode, kOldFilesReplacedWhole)
      << "a new file took the old one's place, unless the store cannot copy attributes: then it wrote in place";
  EXPECT_EQ(names(), (std::set<std::string>{"game", "new"})) << "no temporary left";
}

// What a command prints, and whether it succeeded.
std::pair<bool, std::string> run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return {false, out};
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  return {::pclose(pipe) == 0, out};
}

// A player who shares a saved game by an ACL, and marks it with an
// attribute of their own, keeps both through the save: the new file takes
// them (where the store cannot copy them, it writes into the old file),
// and the mode's group bits stay the ACL's mask.
TEST_P(PosixFileStoreTest, ASaveKeepsTheFilesAclAndUserAttributes) {
  const std::string file = path("game");
  write_file(file, "old\r\n");
  ::chmod(file.c_str(), 0640);
  if (!run("setfacl -m u:nobody:rw- '" + file + "'").first)
    GTEST_SKIP() << "no ACLs here: the test folder's file system has none, or setfacl (package acl) is missing";
  const bool user_attributes = ::setxattr(file.c_str(), "user.comment", "mine", 4, 0) == 0;
  const std::string acl_before = run("getfacl -cp '" + file + "'").second;
  ASSERT_NE(acl_before.find("user:nobody:rw-"), std::string::npos) << acl_before;
  const mode_t mode_before = stat_of(file).st_mode;

  ASSERT_TRUE(store.replace(name("game"), kExampleFile));
  EXPECT_EQ(read_file(file), kExampleFile);
  EXPECT_EQ(run("getfacl -cp '" + file + "'").second, acl_before);
  EXPECT_EQ(stat_of(file).st_mode, mode_before) << "the group bits are the ACL's mask";
  if (user_attributes) {
    char value[16] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.comment", value, sizeof value), 4);
    EXPECT_STREQ(value, "mine");
  }
  EXPECT_EQ(names(), std::set<std::string>{"game"});
}

TEST_P(PosixFileStoreTest, CyrillicNameReachesTheFileSystemAsUtf8) {
  const std::string typed = name("") + std::string("торговля"_cp866.bytes());
  EXPECT_TRUE(store.replace(typed, kExampleFile));
  EXPECT_EQ(names(), std::set<std::string>{"торговля"});
  FileRead file = store.read(typed);
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, kExampleFile);
}

// In another charset's locale the file has that charset's name; a name
// the charset cannot hold is no file, and nothing is written under
// another name.
TEST(PosixFileStoreNames, ANameIsWrittenAndReadAsTheEncoderSaysOrNotAtAll) {
  DiskFolder folder;
  const std::string base = folder.path().string() + "/";
  // A charset in which only "Игра" has a form: its bytes reversed.
  PosixFileStore store([&](std::string_view name) -> std::optional<std::string> {
    if (name == "Игра"_cp866.bytes()) return base + "\xc1\xd2\xc7\xe9";
    if (name.starts_with(base)) return std::string(name);
    return std::nullopt;
  });
  EXPECT_TRUE(store.replace("Игра"_cp866.bytes(), kExampleFile));
  EXPECT_EQ(folder.names(), std::set<std::string>{"\xc1\xd2\xc7\xe9"});
  EXPECT_EQ(read_file(base + "\xc1\xd2\xc7\xe9"), kExampleFile);
  EXPECT_EQ(store.read("Игра"_cp866.bytes()).status, FileReadStatus::Read);

  EXPECT_FALSE(store.replace("Ёлка"_cp866.bytes(), kExampleFile)) << "File not saved!";
  EXPECT_EQ(store.read("Ёлка"_cp866.bytes()).status, FileReadStatus::NotFound) << "File not found!";
  EXPECT_EQ(folder.names(), std::set<std::string>{"\xc1\xd2\xc7\xe9"}) << "nothing under another name";
}

TEST_P(PosixFileStoreTest, NameWithAFolderSavesThere) {
  fs::create_directory(path("sub"));
  EXPECT_TRUE(store.replace(name("sub/game"), kExampleFile));
  EXPECT_EQ(read_file(path("sub/game")), kExampleFile);
  EXPECT_EQ(folder.names("sub"), std::set<std::string>{"game"});
}

TEST_P(PosixFileStoreTest, ReadGivesTheWholeFile) {
  write_file(path("game"), kExampleFile);
  FileRead file = store.read(name("game"));
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, kExampleFile);
  EXPECT_FALSE(file.goes_on);
}

TEST_P(PosixFileStoreTest, WhatIsNoRegularFileIsNotFound) {
  fs::create_directory(path("folder"));
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);  // no writer: opening it without care would wait forever
  fs::create_symlink("/dev/null", path("device"));
  fs::create_symlink("nowhere", path("dangling"));
  ::alarm(10);  // a read that waits on the FIFO ends the test by the signal, not by a hang
  for (const char* leaf : {"missing", "folder", "fifo", "device", "dangling"})
    EXPECT_EQ(store.read(name(leaf)).status, FileReadStatus::NotFound) << leaf;
  EXPECT_EQ(store.read("").status, FileReadStatus::NotFound);
  ::alarm(0);
}

TEST_P(PosixFileStoreTest, ALongFileIsReadOnlyUpToTheLimit) {
  std::string bytes = kExampleFile;
  bytes.resize(kSavedFileLimit, ' ');
  write_file(path("big"), bytes);
  FileRead file = store.read(name("big"));
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, bytes);
  EXPECT_FALSE(file.goes_on) << "the whole file fits";

  write_file(path("big"), bytes + " ");
  file = store.read(name("big"));
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, bytes);
  EXPECT_TRUE(file.goes_on);

  // A gigabyte of NULs (blanks to the reader) as a sparse file: the read
  // stops at the limit at once instead of taking it all into memory.
  write_file(path("huge"), "");
  fs::resize_file(path("huge"), std::uintmax_t{1} << 30);
  file = store.read(name("huge"));
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes.size(), kSavedFileLimit);
  EXPECT_TRUE(file.goes_on);
}

TEST_P(PosixFileStoreTest, NamesThatCannotBeSaved) {
  write_file(path("plain"), "keep\r\n");
  fs::create_directory(path("folder"));
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", path("device"));
  fs::create_symlink("gone/x", path("dangling"));
  for (const char* leaf : {"", "folder", "fifo", "device", "dangling", "none/x", "plain/x", "folder/"})
    expect_refused(leaf);
  EXPECT_EQ(read_file(path("plain")), "keep\r\n");
  EXPECT_TRUE(fs::is_empty(path("folder")));
  EXPECT_TRUE(fs::is_fifo(path("fifo")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_P(PosixFileStoreTest, ALinkIsFollowedAndTheModeBitsKept) {
  write_file(path("real"), "old\r\n");
  fs::permissions(path("real"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real", path("link"));
  EXPECT_TRUE(store.replace(name("link"), kExampleFile));
  EXPECT_TRUE(fs::is_symlink(path("link")));
  EXPECT_EQ(read_file(path("real")), kExampleFile);
  EXPECT_EQ(fs::status(path("real")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names(), (std::set<std::string>{"link", "real"}));
}

// No room, as a file size limit makes it: the write fails part-way, also
// for root. The signal it raises is the game's to ignore.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved_;
    tiny.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

TEST_P(PosixFileStoreTest, NoRoomLeavesTheOldFileByteForByte) {
  const std::string old = std::string(200, 'x') + "\r\n";
  write_file(path("game"), old);
  write_file(path("short"), "old\r\n");
  fs::create_hard_link(path("short"), path("other"));  // written in place
  {
    FileSizeLimit limit(20);
    expect_refused("game");
    expect_refused("short");
    expect_refused("new");
  }
  EXPECT_EQ(read_file(path("game")), old);
  EXPECT_EQ(read_file(path("short")), "old\r\n");
  EXPECT_EQ(stat_of(path("short")).st_nlink, 2u);
}

// A mount namespace of this process's own, so that nothing mounted in it
// outlives the test. Without root, in a user namespace of its own as well,
// where the user is root of the namespace and may mount a memory file system.
bool own_mount_namespace() {
  if (::unshare(CLONE_NEWNS) != 0) {
    const std::string uid_map = "0 " + std::to_string(::geteuid()) + " 1";
    const std::string gid_map = "0 " + std::to_string(::getegid()) + " 1";
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << uid_map;
    std::ofstream("/proc/self/gid_map") << gid_map;
  }
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// The same on a small memory file system filled to the last block. Where
// the store writes old files in place (kOldFilesReplacedWhole false), the
// old game's own block holds the new save, and it is saved.
TEST_P(PosixFileStoreTest, AFullDiskLeavesEveryOldFileByteForByte) {
  const std::string disk = path("disk");
  fs::create_directory(disk);
  const bool unnamed = GetParam().unnamed;
  std::string report = in_child([&]() -> std::string {
    if (!own_mount_namespace() || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
      return "skip";
    const std::string old = std::string(200, 'x') + "\r\n";
    write_file(disk + "/game", old);
    write_file(disk + "/empty", "");
    if (::link((disk + "/empty").c_str(), (disk + "/other").c_str()) != 0) return "no link";
    {
      std::ofstream fill(disk + "/fill", std::ios::binary);
      const std::string block(4096, 'f');
      while (fill.write(block.data(), block.size())) {
      }  // until no block is left: a write that ends part-way fills the last one
    }
    PosixFileStore store(unnamed);
    std::string faults;
    const bool game_fits = !kOldFilesReplacedWhole;
    for (const std::string leaf : {"game", "empty", "new"}) {
      const bool fits = game_fits && leaf == "game";
      if (store.replace(typed_name(disk + "/" + leaf), kExampleFile) != fits)
        faults += leaf + (fits ? " not saved into its own block; " : " saved on a full disk; ");
    }
    if (read_file(disk + "/game") != (game_fits ? kExampleFile : old))
      faults += game_fits ? "the game is not the new save; " : "the old game changed; ";
    if (read_file(disk + "/empty") != "") faults += "the empty file changed; ";
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk)) left.insert(entry.path().filename().string());
    if (left != std::set<std::string>{"empty", "fill", "game", "other"}) faults += "files added or taken; ";
    return faults;
  });
  if (report == "skip") GTEST_SKIP() << "no memory file system can be mounted here";
  EXPECT_EQ(report, "");
}

// A save in progress, as the store marks one: a hidden file it holds locked.
class HeldLeftover {
 public:
  explicit HeldLeftover(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600)) {
    EXPECT_GE(fd_, 0) << path;
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
  }
  ~HeldLeftover() { ::close(fd_); }
  HeldLeftover(const HeldLeftover&) = delete;
  HeldLeftover& operator=(const HeldLeftover&) = delete;

 private:
  int fd_;
};

// The example with one line changed, for files a player keeps beside the
// saves that are near a saved game but not one the game writes.
std::string example_with_line(int line, const std::string& text) {
  std::string bytes;
  std::size_t at = 0;
  for (int l = 1; at < kExampleFile.size(); ++l) {
    const std::size_t end = kExampleFile.find("\r\n", at) + 2;
    bytes += l == line ? text : kExampleFile.substr(at, end - at);
    at = end;
  }
  return bytes;
}

std::string lf_alone(std::string bytes) {
  for (std::size_t at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at)) bytes.erase(at, 1);
  return bytes;
}

TEST_P(PosixFileStoreTest, TheNextSaveInAFolderRemovesWhatKilledSavesLeft) {
  // What killed saves leave under the store's hidden names: a file not
  // written yet, or a whole saved game.
  std::string longest;
  for (int i = 0; i < 14; ++i) longest += "-32768\r\n";
  const std::set<std::string> left = {".quelmoth-Ab3dEf9hIj2K", ".quelmoth-000000000000", ".quelmoth-zzzzzzzzzzzz"};
  write_file(path(".quelmoth-Ab3dEf9hIj2K"), kExampleFile);
  write_file(path(".quelmoth-000000000000"), "");
  write_file(path(".quelmoth-zzzzzzzzzzzz"), longest);
  // What the save must leave alone: under the store's names, a save in
  // progress, a link, a folder, a file with a second name, one bigger than
  // any saved game, and a hidden file in another folder;
  HeldLeftover in_progress(path(".quelmoth-SaveInProgre"));
  fs::create_symlink("game", path(".quelmoth-Link00000000"));
  fs::create_directory(path(".quelmoth-Folder000000"));
  write_file(path(".quelmoth-Linked000000"), kExampleFile);
  fs::create_hard_link(path(".quelmoth-Linked000000"), path("linked"));
  write_file(path(".quelmoth-Big000000000"), std::string(kSavedFileLimit + 1, '1'));
  fs::create_directory(path("sub"));
  write_file(path("sub/.quelmoth-Elsewhere000"), kExampleFile);
  // the player's own files whose names only look like the store's, even
  // where they hold a saved game (a dated copy, the form of earlier
  // versions' names);
  const std::set<std::string> players_names = {
      ".quelmoth-notes", ".quelmoth-2023-12", ".quelmoth-notes.txt", ".quelmoth-", ".quelmoth-Ab3dEf9hIj2",
      ".quelmoth-Ab3dEf9hIj2KL", ".quelmoth-Ab3dEf9hIj-K", ".quelmoth-4711-0", ".quelmoth-47a1-0",
      ".quelmoth-Ab3dEf9hIj2K.bak", ".Quelmoth-Ab3dEf9hIj2K",
  };
  for (const std::string& leaf : players_names) write_file(path(leaf), kExampleFile);
  // and the player's files under names of the store's form that hold
  // anything but what a save writes.
  const struct {
    const char* leaf;
    std::string bytes;
  } players_contents[] = {
      {".quelmoth-Notes2023Dec", "buy low, sell high\n"},
      {".quelmoth-LfAlone00000", lf_alone(kExampleFile)},
      {".quelmoth-13Lines00000", kExampleFile.substr(0, kExampleFile.rfind("987\r\n"))},
      {".quelmoth-15Lines00000", kExampleFile + "1\r\n"},
      {".quelmoth-LineEndAfter", kExampleFile + "\r\n"},
      {".quelmoth-CtrlZAtTheEn", kExampleFile + "\x1A"},
      {".quelmoth-PlusSign0000", example_with_line(1, "+3\r\n")},
      {".quelmoth-LeadingZero0", example_with_line(2, "0250\r\n")},
      {".quelmoth-MinusZero000", example_with_line(5, "-0\r\n")},
      {".quelmoth-Beyond16Bits", example_with_line(14, "32768\r\n")},
      {".quelmoth-ABlankInIt00", example_with_line(3, "1 \r\n")},
      {".quelmoth-HexValue0000", example_with_line(4, "$136\r\n")},
      {".quelmoth-OneLineEmpty", example_with_line(6, "\r\n")},
      {".quelmoth-SixDigits000", example_with_line(7, "000012\r\n")},
      {".quelmoth-Blank0000000", " "},
  };
  for (const auto& file : players_contents) write_file(path(file.leaf), file.bytes);

  EXPECT_TRUE(store.replace(name("game"), kExampleFile));
  std::set<std::string> kept = {".quelmoth-SaveInProgre", ".quelmoth-Link00000000", ".quelmoth-Folder000000",
                                ".quelmoth-Linked000000", "linked", ".quelmoth-Big000000000", "sub", "game"};
  kept.insert(players_names.begin(), players_names.end());
  for (const auto& file : players_contents) kept.insert(file.leaf);
  EXPECT_EQ(names(), kept);
  for (const std::string& leaf : left) EXPECT_EQ(kept.count(leaf), 0u) << leaf;
  EXPECT_EQ(folder.names("sub"), std::set<std::string>{".quelmoth-Elsewhere000"}) << "only the save's own folder";
  EXPECT_EQ(read_file(path(".quelmoth-notes")), kExampleFile);
  EXPECT_EQ(read_file(path(".quelmoth-2023-12")), kExampleFile);
  for (const auto& file : players_contents) EXPECT_EQ(read_file(path(file.leaf)), file.bytes) << file.leaf;
}

TEST_P(PosixFileStoreTest, NamesTakenBeforehandCannotBlockASave) {
  // Every name an earlier version's scheme would try, held as if by saves
  // in progress.
  std::vector<std::unique_ptr<HeldLeftover>> squatters;
  for (int n = 0; n < 100; ++n)
    squatters.push_back(std::make_unique<HeldLeftover>(path(".quelmoth-" + std::to_string(::getpid()) + "-" +
                                                            std::to_string(n))));
  // A new game first, which takes a hidden name wherever the system has no
  // unnamed files, then replacements.
  for (int round = 0; round < 20; ++round) ASSERT_TRUE(store.replace(name("game"), kExampleFile)) << round;
  EXPECT_EQ(names().size(), 101u) << "the game and the hundred names, nothing more";
}

// Who may write what, played by a player who is not root (see
// test_player): the player's folder is theirs to write in, the other one
// is not; the file is the player's or someone else's, in the player's
// group or in one the player does not belong to.
struct PermissionCase {
  const char* what;
  bool players_folder;
  bool players_file;
  bool players_group;
  fs::perms mode;
  bool second_link;
  bool saved;      // the new game is in the file
  bool same_file;  // the file kept its inode: written in place, or left alone
};

constexpr auto kRw_r__r__ = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read;
constexpr auto kR__r__r__ = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kRw_rw_rw_ = kRw_r__r__ | fs::perms::group_write | fs::perms::others_write;
constexpr auto kRw_r_____ = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

constexpr PermissionCase kPermissionCases[] = {
    {"a write-protected file of the player's", true, true, true, kR__r__r__, false, false, true},
    {"someone else's file in the player's folder", true, false, false, kRw_r__r__, false, false, true},
    {"someone else's file the player may write", true, false, false, kRw_rw_rw_, false, true, true},
    {"the player's file in a folder the player may not write", false, true, true, kRw_r__r__, false, true, true},
    {"a write-protected file in a folder the player may not write", false, true, true, kR__r__r__, false, false,
     true},
    {"a file with a second hard link", true, true, true, kRw_r_____, true, true, true},
    {"the player's only link to a file in the player's folder", true, true, true, kRw_r_____, false, true,
     !kOldFilesReplacedWhole},
    {"the player's file in a group the player does not belong to", true, true, false, kRw_r_____, false, true,
     true},
};

constexpr const char* kOutOfReach = "the temporary folder is out of the player's reach";

// "saved" or "refused": a save of the example at `file` by the player.
std::string save_as_player(const Player& player, const std::string& file, bool unnamed) {
  return in_child(
      [&]() -> std::string {
        // A TMPDIR under a folder closed to others (say /root) is no place
        // for this test; the usual /tmp always is.
        if (::access(fs::path(file).parent_path().c_str(), X_OK) != 0) return kOutOfReach;
        PosixFileStore store(unnamed);
        return store.replace(typed_name(file), kExampleFile) ? "saved" : "refused";
      },
      player.can_make_others_files ? &player : nullptr);
}

TEST_P(PosixFileStoreTest, ThePlayersRightsDecide) {
  const Player player = test_player();
  // Under root the folder holding the cases must let the player through.
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_exec);
  int made = 0;
  for (const PermissionCase& c : kPermissionCases) {
    // Only root can make such a file.
    if ((!c.players_file || !c.players_group) && !player.can_make_others_files) continue;
    ++made;
    const std::string sub = "case" + std::to_string(made);
    const std::string dir = path(sub), file = dir + "/game", link = dir + "/link";
    fs::create_directory(dir);
    write_file(file, "old\r\n");
    if (c.second_link) fs::create_hard_link(file, link);
    fs::permissions(file, c.mode);
    if (player.can_make_others_files) {
      // Root's group is no group of the player's.
      if (c.players_file) {
        ASSERT_EQ(::chown(file.c_str(), player.uid, c.players_group ? player.gid : ::getegid()), 0);
      }
      if (c.players_folder) {
        ASSERT_EQ(::chown(dir.c_str(), player.uid, player.gid), 0);
      }
      fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    } else if (!c.players_folder) {
      fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const struct stat before = stat_of(file);
    const std::set<std::string> entries = folder.names(sub);

    std::string report = save_as_player(player, file, GetParam().unnamed);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    if (report == kNoPlayerRights || report == kOutOfReach) GTEST_SKIP() << report;
    const struct stat after = stat_of(file);
    EXPECT_EQ(report, c.saved ? "saved" : "refused") << c.what;
    EXPECT_EQ(read_file(file), c.saved ? kExampleFile : "old\r\n") << c.what;
    EXPECT_EQ(after.st_ino == before.st_ino, c.same_file) << c.what;
    EXPECT_EQ(after.st_mode, before.st_mode) << c.what << ": the mode bits stay";
    EXPECT_EQ(after.st_uid, before.st_uid) << c.what << ": the owner stays";
    EXPECT_EQ(after.st_gid, before.st_gid) << c.what << ": the group stays";
    if (c.second_link) {
      EXPECT_EQ(read_file(link), read_file(file)) << c.what << ": the links still share the file";
    }
    EXPECT_EQ(folder.names(sub), entries) << c.what << ": nothing added, nothing taken";
  }
  EXPECT_GT(made, 0);
}

TEST_P(PosixFileStoreTest, NoNewNameInAFolderThePlayerMayNotWrite) {
  const Player player = test_player();
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_exec);
  const std::string dir = path("ro");
  fs::create_directory(dir);
  // Root's folder for the player under root; the player's own, made
  // read-only, otherwise.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  std::string report = save_as_player(player, dir + "/game", GetParam().unnamed);
  fs::permissions(dir, fs::perms::owner_all);
  if (report == kNoPlayerRights || report == kOutOfReach) GTEST_SKIP() << report;
  EXPECT_EQ(report, "refused");
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace quelmoth::testing

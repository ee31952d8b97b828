// The saved-file store of the terminal game on a real disk: what it reads,
// what it replaces and what it leaves alone, each test in a fresh folder.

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
#include "console/cp866_text.h"
#include "platform/posix/posix_file_store.h"
#include "tests/support/example_game.h"

namespace quelmoth {
namespace {

namespace fs = std::filesystem;

using testing::kExampleFile;

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder under the temporary folder, removed with all it holds.
// Names given to the store are paths into it, so no test changes the
// current folder.
class PosixFileStoreTest : public ::testing::Test {
 protected:
  PosixFileStoreTest() {
    std::string templ = (fs::temp_directory_path() / "quelmoth-store-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = templ;
    for (char c : templ)
      if (static_cast<unsigned char>(c) >= 0x80) throw std::runtime_error("the temporary folder's path is not ASCII");
  }
  ~PosixFileStoreTest() override {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }

  // The path of `leaf` in the folder, and the same as a name typed at the
  // prompt: the folder's path is ASCII, the same bytes in code page 866.
  std::string path(const std::string& leaf) const { return (folder_ / leaf).string(); }
  std::string name(Cp866Text leaf) const { return folder_.string() + "/" + std::string(leaf.bytes()); }

  // Everything in the folder, by name.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder_)) out.insert(entry.path().filename().string());
    return out;
  }

  // A replace that fails and leaves the folder as it was.
  void expect_refused(Cp866Text leaf) {
    const std::string shown = cp866_to_utf8(leaf.bytes());
    std::set<std::string> before = names();
    EXPECT_FALSE(store.replace(leaf.empty() ? "" : name(leaf), kExampleFile)) << shown;
    EXPECT_EQ(names(), before) << shown << ": nothing added, nothing taken";
  }

  PosixFileStore store;
  fs::path folder_;
};

TEST_F(PosixFileStoreTest, ReplaceWritesExactlyTheBytesUnderTheName) {
  write_file(path("game"), std::string(5000, '7') + "\r\n");
  EXPECT_TRUE(store.replace(name("game"_cp866), kExampleFile));
  EXPECT_TRUE(store.replace(name("new"_cp866), kExampleFile));
  EXPECT_EQ(read_file(path("game")), kExampleFile);
  EXPECT_EQ(read_file(path("new")), kExampleFile);
  EXPECT_EQ(names(), (std::set<std::string>{"game", "new"})) << "no temporary left";
}

TEST_F(PosixFileStoreTest, CyrillicNameReachesTheFileSystemAsUtf8) {
  EXPECT_TRUE(store.replace(name("торговля"_cp866), kExampleFile));
  EXPECT_EQ(names(), std::set<std::string>{"торговля"});
  FileRead file = store.read(name("торговля"_cp866));
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, kExampleFile);
}

TEST_F(PosixFileStoreTest, NameWithAFolderSavesThere) {
  fs::create_directory(path("sub"));
  EXPECT_TRUE(store.replace(name("sub/game"_cp866), kExampleFile));
  EXPECT_EQ(read_file(path("sub/game")), kExampleFile);
  EXPECT_EQ(std::distance(fs::directory_iterator(path("sub")), fs::directory_iterator()), 1);
}

TEST_F(PosixFileStoreTest, ReadGivesTheWholeFile) {
  write_file(path("game"), kExampleFile);
  FileRead file = store.read(name("game"_cp866));
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, kExampleFile);
}

TEST_F(PosixFileStoreTest, WhatIsNoRegularFileIsNotFound) {
  fs::create_directory(path("folder"));
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);  // no writer: opening it without care would wait forever
  fs::create_symlink("/dev/null", path("device"));
  fs::create_symlink("nowhere", path("dangling"));
  ::alarm(10);  // a read that waits on the FIFO ends the test by the signal, not by a hang
  for (Cp866Text leaf : {"missing"_cp866, "folder"_cp866, "fifo"_cp866, "device"_cp866, "dangling"_cp866})
    EXPECT_EQ(store.read(name(leaf)).status, FileReadStatus::NotFound) << leaf.bytes();
  EXPECT_EQ(store.read("").status, FileReadStatus::NotFound);
  ::alarm(0);
}

TEST_F(PosixFileStoreTest, ALongFileIsReadOnlyUpToTheLimit) {
  std::string bytes = kExampleFile;
  bytes.resize(kSavedFileLimit, ' ');
  write_file(path("big"), bytes);
  FileRead file = store.read(name("big"_cp866));
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, bytes);
  EXPECT_FALSE(file.goes_on) << "the whole file fits";

  write_file(path("big"), bytes + " ");
  file = store.read(name("big"_cp866));
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, bytes);
  EXPECT_TRUE(file.goes_on);

  // A gigabyte of NULs (blanks to the reader) as a sparse file: the read
  // stops at the limit at once instead of taking it all into memory.
  write_file(path("huge"), "");
  fs::resize_file(path("huge"), std::uintmax_t{1} << 30);
  file = store.read(name("huge"_cp866));
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes.size(), kSavedFileLimit);
  EXPECT_TRUE(file.goes_on);
}

TEST_F(PosixFileStoreTest, NoRoomLeavesTheOldFileByteForByte) {
  const std::string old = std::string(200, 'x') + "\r\n";
  write_file(path("game"), old);
  // A file size limit makes the write fail part-way, as a full disk would,
  // also for root. The signal it raises is the game's to ignore.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = saved;
  tiny.rlim_cur = 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  expect_refused("game"_cp866);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(read_file(path("game")), old);
}

TEST_F(PosixFileStoreTest, NamesThatCannotBeSaved) {
  write_file(path("plain"), "keep\r\n");
  fs::create_directory(path("folder"));
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_symlink("gone/x", path("dangling"));
  for (Cp866Text leaf : {""_cp866, "folder"_cp866, "fifo"_cp866, "dangling"_cp866, "none/x"_cp866, "plain/x"_cp866,
                         "folder/"_cp866})
    expect_refused(leaf);
  EXPECT_EQ(read_file(path("plain")), "keep\r\n");
  EXPECT_TRUE(fs::is_empty(path("folder")));
  EXPECT_TRUE(fs::is_fifo(path("fifo")));
}

TEST_F(PosixFileStoreTest, FolderThatRefusesWriting) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  fs::create_directory(path("ro"));
  write_file(path("ro/game"), "old\r\n");
  fs::permissions(path("ro"), fs::perms::owner_read | fs::perms::owner_exec);
  std::set<std::string> before = names();
  EXPECT_FALSE(store.replace(name("ro/game"_cp866), kExampleFile));
  fs::permissions(path("ro"), fs::perms::owner_all);
  EXPECT_EQ(read_file(path("ro/game")), "old\r\n");
}

TEST_F(PosixFileStoreTest, SavingOverAFileKeepsItsPermissionsAndLinks) {
  write_file(path("real"), "old\r\n");
  fs::permissions(path("real"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real", path("link"));
  EXPECT_TRUE(store.replace(name("link"_cp866), kExampleFile));
  EXPECT_TRUE(fs::is_symlink(path("link")));
  EXPECT_EQ(read_file(path("real")), kExampleFile);
  EXPECT_EQ(fs::status(path("real")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names(), (std::set<std::string>{"link", "real"}));
}

}  // namespace
}  // namespace quelmoth

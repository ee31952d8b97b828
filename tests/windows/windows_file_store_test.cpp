// The Windows store on a real disk (under wine, the Linux disk it maps):
// what it reads, what it writes, what it refuses and leaves alone.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "console/cp866_text.h"
#include "platform/windows/held_file_retry.h"
#include "platform/windows/windows_file_store.h"
#include "save/save_commands.h"
#include "tests/support/fake_game.h"
#include "tests/support/screen_text.h"

namespace quelmoth {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Fourteen numbers, each ended by CR LF, 59 bytes in all. The clean-up tests below depend on this
// exact shape: they cut it, lengthen it or change its line ends to make files that are no longer a
// whole save.
const std::string kSaved = "3\r\n250\r\n1\r\n310\r\n0\r\n207\r\n12\r\n33\r\n9\r\n41\r\n180\r\n299\r\n160\r\n987\r\n";

// A fresh folder as the current one, removed with all it holds.
class WindowsFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the tick count keep two runs at the same time out of each other's
    // folder.
    folder_ = fs::temp_directory_path() /
              ("quelmoth-store-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64()));
    fs::create_directory(folder_);
    // Noted before the change below, so that TearDown can go back. The store is given bare names
    // such as "game", which Windows looks up in the current folder.
    old_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    // Windows does not remove a folder that is some process's current one, so the test leaves it
    // first. Read-only marks are cleared next, as they would stop the files from being deleted.
    fs::current_path(old_);
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder_, ignored))
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder_, ignored);
  }

  // A set, because the order in which a folder lists its entries is not fixed. Entries inside
  // subfolders are not included.
  std::set<std::wstring> names() const {
    std::set<std::wstring> out;
    for (const auto& entry : fs::directory_iterator(folder_)) out.insert(entry.path().filename().wstring());
    return out;
  }
  // Binary mode keeps CR LF as it is. The stream is a temporary, closed at the end of the
  // statement, so the file is no longer open when the store comes to it.
  static void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Reads without the store, so a mistake the store made in both directions would still show. A
  // file that cannot be opened gives an empty string.
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_, old_;
  WindowsFileStore store;
};

TEST_F(WindowsFileStoreTest, SavesAndLoadsTheSameBytes) {
  ASSERT_TRUE(store.replace("game", kSaved));
  EXPECT_EQ(read(folder_ / "game"), kSaved);
  const FileRead file = store.read("game");
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, kSaved);
  EXPECT_FALSE(file.goes_on);
  EXPECT_EQ(names(), (std::set<std::wstring>{L"game"})) << "nothing else is left";
}

TEST_F(WindowsFileStoreTest, ASaveOverALongerFileLeavesOnlyTheNewBytes) {
  // 500 bytes against the 59 of the save: writing over the old file without cutting it would leave
  // 441 sevens behind.
  write(folder_ / "game", std::string(500, '7'));
  ASSERT_TRUE(store.replace("game", kSaved));
  EXPECT_EQ(read(folder_ / "game"), kSaved);
}

TEST_F(WindowsFileStoreTest, ACyrillicNameIsThatNameOnTheDisk) {
  // The store is given a name as code page 866 bytes, while the disk keeps UTF-16; the check of
  // names() below sees the converted form.
  ASSERT_TRUE(store.replace("игра"_cp866.bytes(), kSaved));
  EXPECT_EQ(names(), (std::set<std::wstring>{L"игра"}));
  EXPECT_EQ(store.read("игра"_cp866.bytes()).bytes, kSaved);
}

TEST_F(WindowsFileStoreTest, AMissingFileIsNotFound) {
  EXPECT_EQ(store.read("none").status, FileReadStatus::NotFound);
  EXPECT_EQ(store.read("").status, FileReadStatus::NotFound);
  EXPECT_FALSE(store.replace("", kSaved));
}

TEST_F(WindowsFileStoreTest, DevicesAndNamesWindowsWouldChangeAreRefusedAndNeverOpened) {
  // The folder really exists, so the names under it are refused for what they are and not because
  // their folder is missing.
  fs::create_directory(folder_ / "sub");
  for (std::string name : {"CON", "con", "NUL", "AUX", "PRN", "COM1", "LPT1", "nul.txt", "CONIN$", "a:b", "what?",
                           "a*", "end.", "end ", "sub/con", "sub\\nul.t", "con/x", "sub/a?", "sub./x", "sub/",
                           "\\\\.\\nul"}) {
    SCOPED_TRACE(name);
    // Opening CON for reading would wait for the console's input.
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(store.read(name).status, FileReadStatus::NotFound);
    EXPECT_FALSE(store.replace(name, kSaved));
    // One limit over both calls, so that a device that was opened and waited on shows up as a
    // failure.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
  }
  EXPECT_EQ(names(), (std::set<std::wstring>{L"sub"})) << "nothing was written anywhere here";
  EXPECT_TRUE(fs::is_empty(folder_ / "sub"));
}

TEST_F(WindowsFileStoreTest, AReadOnlyFileIsRefusedAndStaysAsItWas) {
  write(folder_ / "keep", "old bytes");
  ASSERT_TRUE(SetFileAttributesW((folder_ / "keep").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(store.replace("keep", kSaved));
  EXPECT_EQ(read(folder_ / "keep"), "old bytes");
  // The mark must outlive the refusal: the store may not clear it in order to try.
  EXPECT_NE(GetFileAttributesW((folder_ / "keep").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(store.read("keep").bytes, "old bytes") << "it still loads";
  EXPECT_EQ(names(), (std::set<std::wstring>{L"keep"}));
}

TEST_F(WindowsFileStoreTest, AFolderIsNotFoundAndNeverReplaced) {
  fs::create_directory(folder_ / "dir");
  EXPECT_EQ(store.read("dir").status, FileReadStatus::NotFound);
  EXPECT_FALSE(store.replace("dir", kSaved));
  EXPECT_TRUE(fs::is_directory(folder_ / "dir"));
}

TEST_F(WindowsFileStoreTest, WhatAKilledSaveLeftIsRemovedByTheNextSave) {
  // Killed before its write, and after it.
  write(folder_ / ".quelmoth-AbCdEf123456", "");
  write(folder_ / ".quelmoth-Whole0Save99", kSaved);
  // Shares only the prefix: seven characters follow it, where the other names here have twelve.
  write(folder_ / ".quelmoth-notours", "a file of the player's");
  // A save in progress in another game holds its new file open, sharing nothing.
  write(folder_ / ".quelmoth-InProgress42", "being written");
  HANDLE held = CreateFileW((folder_ / ".quelmoth-InProgress42").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // Saving is what starts the clean-up, so one ordinary save is enough to have the leftovers dealt
  // with.
  ASSERT_TRUE(store.replace("game", kSaved));
  CloseHandle(held);
  EXPECT_EQ(names(), (std::set<std::wstring>{L"game", L".quelmoth-notours", L".quelmoth-InProgress42"}));
}

TEST_F(WindowsFileStoreTest, APlayersFileUnderANameLikeALeftoverStaysAsItWas) {
  // All six names have the shape of a leftover, twelve characters after the prefix, so the name
  // alone must not decide. The contents miss a whole save by the last line end, one line too many,
  // bare LF or padding; the final row is a whole save that is marked read-only.
  const struct {
    const char* name;
    std::string bytes;
  } kept[] = {
      {".quelmoth-abcdef123456", "notes on the prices\r\n"},
      {".quelmoth-Almost0Save1", kSaved.substr(0, kSaved.size() - 2)},
      {".quelmoth-SaveAndMore1", kSaved + "1\r\n"},
      {".quelmoth-Unix0Endings", "3\n250\n1\n310\n0\n207\n12\n33\n9\n41\n180\n299\n160\n987\n"},
      {".quelmoth-PaddedSave01", kSaved + std::string(200, ' ')},
      {".quelmoth-ReadOnlySave", kSaved},
  };
  for (const auto& file : kept) write(folder_ / file.name, file.bytes);
  // Marked only after the loop has written it, since a read-only file could not be opened for
  // writing.
  ASSERT_TRUE(SetFileAttributesW((folder_ / ".quelmoth-ReadOnlySave").c_str(), FILE_ATTRIBUTE_READONLY));
  // A saved game with a second name is the player's, whatever it holds.
  write(folder_ / "mine", kSaved);
  // A hard link is a second name for the same file, not a copy. Removing this name would keep the
  // bytes under "mine" but still take a name from the player.
  ASSERT_TRUE(CreateHardLinkW((folder_ / ".quelmoth-SecondName01").c_str(), (folder_ / "mine").c_str(), nullptr));

  ASSERT_TRUE(store.replace("game", kSaved));
  ASSERT_TRUE(store.replace("game", kSaved)) << "and a second save sweeps them again";
  for (const auto& file : kept) EXPECT_EQ(read(folder_ / file.name), file.bytes) << file.name;
  EXPECT_EQ(read(folder_ / ".quelmoth-SecondName01"), kSaved);
  EXPECT_EQ(read(folder_ / "mine"), kSaved);
  // Six kept files and three more make nine.
  EXPECT_EQ(names().size(), std::size(kept) + 3) << "the game, the linked pair and the player's own";
}

TEST_F(WindowsFileStoreTest, AHugeFileIsReadUpToTheLimit) {
  // Ten bytes over the limit. The read must stop at the limit, still count as a success, and tell
  // through goes_on that more was there.
  write(folder_ / "huge", std::string(kSavedFileLimit + 10, '1'));
  const FileRead file = store.read("huge");
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes.size(), kSavedFileLimit);
  EXPECT_TRUE(file.goes_on);
}

TEST_F(WindowsFileStoreTest, SlashesOfBothKindsSaveIntoTheFolderTheyName) {
  fs::create_directory(folder_ / "sub");
  ASSERT_TRUE(store.replace("sub/x", kSaved));
  // One byte more than sub/x holds, so a mix-up of the two files would show in the reads below.
  ASSERT_TRUE(store.replace("sub\\y", kSaved + "1"));
  EXPECT_EQ(read(folder_ / "sub" / "x"), kSaved);
  EXPECT_EQ(read(folder_ / "sub" / "y"), kSaved + "1");
  EXPECT_EQ(store.read("sub\\x").bytes, kSaved) << "either slash loads what the other saved";
  EXPECT_EQ(store.read("sub/y").bytes, kSaved + "1");
  // . and .. are resolved before the path takes its long form.
  ASSERT_TRUE(store.replace("sub/../z", kSaved));
  ASSERT_TRUE(store.replace("./w", kSaved));
  EXPECT_EQ(store.read("sub\\..\\w").bytes, kSaved);
  EXPECT_EQ(names(), (std::set<std::wstring>{L"sub", L"z", L"w"}));
  // A folder that is not there is not made.
  EXPECT_FALSE(store.replace("none/x", kSaved));
  EXPECT_EQ(store.read("none/x").status, FileReadStatus::NotFound);
  EXPECT_FALSE(fs::exists(folder_ / "none"));
  std::set<std::wstring> in_sub;
  for (const auto& entry : fs::directory_iterator(folder_ / "sub")) in_sub.insert(entry.path().filename().wstring());
  EXPECT_EQ(in_sub, (std::set<std::wstring>{L"x", L"y"})) << "no new file left behind";
}

TEST_F(WindowsFileStoreTest, SavesInAFolderWhosePathIsNearMaxPath) {
  // The new file's name adds 22 characters to the folder's path, which
  // takes the whole path past MAX_PATH (260).
  fs::path deep = folder_;
  const std::size_t wanted = 250;
  // Each turn adds a separator and 60 characters, 61 in all. From a folder of 50 characters the
  // path grows to 111, 172 and 233; 17 are then missing, so the last part is a separator and 16
  // characters, which makes 250.
  constexpr std::size_t kPart = 60;
  while (wanted - deep.wstring().size() > kPart + 1) deep /= std::wstring(kPart, L'd');
  deep /= std::wstring(wanted - deep.wstring().size() - 1, L'e');
  ASSERT_EQ(deep.wstring().size(), wanted);
  ASSERT_TRUE(fs::create_directories(deep));
  fs::current_path(deep);

  ASSERT_TRUE(store.replace("game", kSaved));
  ASSERT_TRUE(store.replace("game", kSaved + "2")) << "and over the old file";
  // Read while the deep folder is still the current one, because "game" is looked up there.
  const FileRead file = store.read("game");
  fs::current_path(folder_);
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, kSaved + "2");
  std::vector<std::wstring> there;
  for (const auto& entry : fs::directory_iterator(deep)) there.push_back(entry.path().filename().wstring());
  EXPECT_EQ(there, (std::vector<std::wstring>{L"game"}));
}

// Another program's hold on a file, as OneDrive, the indexer or a scanner
// takes one: the file open without sharing, or its bytes locked.
class HeldFile {
 public:
  // The two fail at different points. A file open without sharing cannot be opened by anyone else,
  // a sharing violation; a locked one opens, and it is the access to its bytes that fails with a
  // lock violation.
  enum class How { Unshared, Locked };

  HeldFile(const fs::path& path, How how) {
    const DWORD sharing = how == How::Unshared ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    handle_ = CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    held_ = handle_ != INVALID_HANDLE_VALUE;
    if (how == How::Locked && held_) {
      OVERLAPPED from_the_start{};
      // The lock starts at offset 0 and has the greatest length, so it covers the whole file. It
      // fails at once when it cannot be had, which leaves held_ false and does not block the test.
      held_ = LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                         &from_the_start);
    }
  }
  ~HeldFile() {
    // Joined first, so that let_go never runs in both threads at once. The call after it closes
    // the handle if let_go_after was never used and does nothing otherwise.
    if (letting_go_.joinable()) letting_go_.join();
    let_go();
  }
  // A copy would close the same handle a second time.
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Tells whether the hold was taken at the start; it does not turn false on letting go.
  bool held() const { return held_; }
  // Lets go from another thread after `after`, as the other program would.
  void let_go_after(std::chrono::milliseconds after) {
    // To be called once for each object: assigning over a thread that is still joinable ends the
    // program.
    letting_go_ = std::thread([this, after] {
      std::this_thread::sleep_for(after);
      let_go();
    });
  }

 private:
  // Resetting the handle makes a second call harmless.
  void let_go() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }
  HANDLE handle_;
  bool held_;
  std::thread letting_go_;
};

const char* how_named(HeldFile::How how) { return how == HeldFile::How::Unshared ? "open, unshared" : "locked"; }

TEST_F(WindowsFileStoreTest, AFileHeldForAMomentIsSavedAndLoadedAllTheSame) {
  for (HeldFile::How how : {HeldFile::How::Unshared, HeldFile::How::Locked}) {
    SCOPED_TRACE(how_named(how));
    write(folder_ / "game", "old bytes");
    {
      HeldFile held(folder_ / "game", how);
      // Without a real hold the save would succeed at once and the test would prove nothing.
      ASSERT_TRUE(held.held());
      // With waits of 30, 60 and 120 ms, as the HeldFileRetry test lists them, tries fall at about
      // 0, 30, 90 and 210 ms, so the fourth would be the first to find the file free.
      held.let_go_after(100ms);
      EXPECT_TRUE(store.replace("game", kSaved));
    }
    EXPECT_EQ(read(folder_ / "game"), kSaved);
    EXPECT_EQ(names(), (std::set<std::wstring>{L"game"}));
  }
  // Wine lets a read past another's lock, so only the open is held here.
  HeldFile held(folder_ / "game", HeldFile::How::Unshared);
  ASSERT_TRUE(held.held());
  held.let_go_after(100ms);
  const FileRead file = store.read("game");
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes, kSaved);
}

TEST_F(WindowsFileStoreTest, AFileHeldLongerIsNotSavedAndTheGameSaysSo) {
  write(folder_ / "game", "old bytes");
  testing::FakeGame<> fake;
  // The fake game's console, random numbers and state, but with the real store in place of its
  // own, so the messages on the screen come from real failures on disk.
  Game on_disk{fake.console, fake.random, fake.state, store};
  fake.console.open_console();
  {
    // Held longer than all the tries.
    HeldFile held(folder_ / "game", HeldFile::How::Unshared);
    ASSERT_TRUE(held.held());
    fake.keyboard.type("game\r");
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(fake.run([&] { save_game(on_disk); })) << "waits for Enter under the message";
    // The four waits between five tries add up to 30 + 60 + 120 + 240 = 450 ms; 400 leaves a
    // margin for the timers.
    EXPECT_GE(std::chrono::steady_clock::now() - began, 400ms) << "it tried again meanwhile";
    EXPECT_EQ(testing::row_trimmed(fake.console.screen(), 1), "File not saved!");

    fake.keyboard.type("game\r");
    EXPECT_FALSE(fake.run([&] { load_game(on_disk); }));
    EXPECT_EQ(testing::row_trimmed(fake.console.screen(), 1), "File not found!");
  }
  // Only possible once the block has ended and released the hold, which shuts out this read too.
  EXPECT_EQ(read(folder_ / "game"), "old bytes");
  EXPECT_EQ(names(), (std::set<std::wstring>{L"game"})) << "the new file is gone";
}

TEST(HeldFileRetry, TriesFiveTimesOverHalfASecondOnlyWhileTheFileIsHeld) {
  const struct {
    const char* what;
    std::vector<DWORD> results;  // of the tries in turn; the last repeats
    int tries;
    std::vector<DWORD> waits;
    DWORD result;
  } cases[] = {
      {"at once", {ERROR_SUCCESS}, 1, {}, ERROR_SUCCESS},
      {"not there", {ERROR_FILE_NOT_FOUND}, 1, {}, ERROR_FILE_NOT_FOUND},
      {"no room", {ERROR_DISK_FULL}, 1, {}, ERROR_DISK_FULL},
      {"shared at the third", {ERROR_SHARING_VIOLATION, ERROR_SHARING_VIOLATION, ERROR_SUCCESS}, 3, {30, 60},
       ERROR_SUCCESS},
      {"lock, then gone", {ERROR_LOCK_VIOLATION, ERROR_FILE_NOT_FOUND}, 2, {30}, ERROR_FILE_NOT_FOUND},
      {"held throughout", {ERROR_SHARING_VIOLATION}, 5, {30, 60, 120, 240}, ERROR_SHARING_VIOLATION},
      {"denied throughout", {ERROR_ACCESS_DENIED}, 5, {30, 60, 120, 240}, ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int tries = 0;
    std::vector<DWORD> waits;
    // Both the try and the wait are passed in, so the waits are written down and not slept, and
    // the test takes no time. The index stops at the last result: a row with a single sharing
    // violation gives it at every try.
    const DWORD result = retry_while_held(
        [&] { return c.results[std::min<std::size_t>(tries++, c.results.size() - 1)]; },
        [&](DWORD ms) { waits.push_back(ms); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(tries, c.tries);
    // There is one wait fewer than tries, since none follows the last. An error that does not mean
    // a held file ends the tries at once, as ERROR_FILE_NOT_FOUND does after a lock violation;
    // ERROR_ACCESS_DENIED is tried again like the other two.
    EXPECT_EQ(waits, c.waits);
  }
}

}  // namespace
}  // namespace quelmoth

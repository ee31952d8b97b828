// The Windows store on a real disk (under wine, the Linux disk it maps):
// what it reads, what it writes, what it refuses and leaves alone.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "console/cp866_text.h"
#include "platform/windows/windows_file_store.h"

namespace quelmoth {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Fourteen numbers, each ended by CR and LF, 59 bytes in all. The line ends show up any newline
// translation on the way to the disk or back.
const std::string kSaved = "3\r\n250\r\n1\r\n310\r\n0\r\n207\r\n12\r\n33\r\n9\r\n41\r\n180\r\n299\r\n160\r\n987\r\n";

// A fresh folder as the current one, removed with all it holds.
class WindowsFileStoreTest : public ::testing::Test {
 protected:
  // The process id and tick count keep runs from sharing a folder. The folder becomes the current
  // one because the tests give the store bare names, with no path.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quelmoth-store-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64()));
    fs::create_directory(folder_);
    old_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    // The old folder is made current again first, because Windows does not remove a directory that
    // is a process's current one.
    fs::current_path(old_);
    std::error_code ignored;
    // A read-only file cannot be deleted on Windows, so the attributes are reset before the
    // removal. Errors are dropped here, so a failed cleanup does not fail the test.
    for (const auto& entry : fs::directory_iterator(folder_, ignored))
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder_, ignored);
  }

  // Returns the name of every entry in the folder. Comparing the whole set also shows a temporary
  // file left behind, which a check for a single name would miss.
  std::set<std::wstring> names() const {
    std::set<std::wstring> out;
    for (const auto& entry : fs::directory_iterator(folder_)) out.insert(entry.path().filename().wstring());
    return out;
  }
  // Binary mode keeps CR and LF as given. The stream is a temporary, so the file is closed when
  // the statement ends and the store can open it.
  static void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_, old_;
  // Constructed with the fixture, before SetUp changes the current folder, so the tests need names
  // to be looked up at the time of each call.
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
  // The old file has 500 bytes and the new one 59. Writing over it in place without cutting it
  // short would leave 441 sevens at the end.
  write(folder_ / "game", std::string(500, '7'));
  ASSERT_TRUE(store.replace("game", kSaved));
  EXPECT_EQ(read(folder_ / "game"), kSaved);
}

TEST_F(WindowsFileStoreTest, ACyrillicNameIsThatNameOnTheDisk) {
  // The store is given the name as code page 866 bytes, and the folder must list it in Unicode.
  // Reading by the same bytes has to lead back to that file.
  ASSERT_TRUE(store.replace("игра"_cp866.bytes(), kSaved));
  EXPECT_EQ(names(), (std::set<std::wstring>{L"игра"}));
  EXPECT_EQ(store.read("игра"_cp866.bytes()).bytes, kSaved);
}

TEST_F(WindowsFileStoreTest, AMissingFileIsNotFound) {
  EXPECT_EQ(store.read("none").status, FileReadStatus::NotFound);
  // An empty name is treated as a file that is not there when reading, and as a failed save when
  // writing.
  EXPECT_EQ(store.read("").status, FileReadStatus::NotFound);
  EXPECT_FALSE(store.replace("", kSaved));
}

TEST_F(WindowsFileStoreTest, DevicesAndNamesWindowsWouldChangeAreRefusedAndNeverOpened) {
  for (std::string name : {"CON", "con", "NUL", "AUX", "PRN", "COM1", "LPT1", "nul.txt", "CONIN$", "a:b", "what?",
                           "a*", "end.", "end ", "a/b", "a\\b"}) {
    SCOPED_TRACE(name);
    // Opening CON for reading would wait for the console's input.
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(store.read(name).status, FileReadStatus::NotFound);
    EXPECT_FALSE(store.replace(name, kSaved));
    EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
  }
  // Some of these names would leave a trace if they were passed on: Windows drops the last dot of
  // "end.", and on NTFS "a:b" makes a file "a" with a stream named "b".
  EXPECT_TRUE(names().empty()) << "nothing was written anywhere here";
}

TEST_F(WindowsFileStoreTest, AReadOnlyFileIsRefusedAndStaysAsItWas) {
  write(folder_ / "keep", "old bytes");
  ASSERT_TRUE(SetFileAttributesW((folder_ / "keep").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(store.replace("keep", kSaved));
  EXPECT_EQ(read(folder_ / "keep"), "old bytes");
  // The refused save must not have cleared the attribute on its way, so it is checked as well as
  // the bytes.
  EXPECT_NE(GetFileAttributesW((folder_ / "keep").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(store.read("keep").bytes, "old bytes") << "it still loads";
  // A save that is refused must also leave no new file of its own beside the old one.
  EXPECT_EQ(names(), (std::set<std::wstring>{L"keep"}));
}

TEST_F(WindowsFileStoreTest, AFolderIsNotFoundAndNeverReplaced) {
  fs::create_directory(folder_ / "dir");
  // A folder gets the same answer as a missing file, so the caller sees no third kind of result.
  EXPECT_EQ(store.read("dir").status, FileReadStatus::NotFound);
  EXPECT_FALSE(store.replace("dir", kSaved));
  EXPECT_TRUE(fs::is_directory(folder_ / "dir"));
}

TEST_F(WindowsFileStoreTest, WhatAKilledSaveLeftIsRemovedByTheNextSave) {
  // This name has twelve letters and digits after the prefix, as does the one held open below, and
  // it must be gone after the save. ".quelmoth-notours" shares the prefix but has only seven
  // letters after it, so it must stay.
  write(folder_ / ".quelmoth-AbCdEf123456", "half a save");
  write(folder_ / ".quelmoth-notours", "a file of the player's");
  // A save in progress in another game holds its new file open, sharing nothing.
  write(folder_ / ".quelmoth-InProgress42", "being written");
  // A share mode of 0 makes any other attempt to open or delete the file fail while the handle is
  // open. It has to stay open across the replace call, as that is what protects the file.
  HANDLE held = CreateFileW((folder_ / ".quelmoth-InProgress42").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The save must succeed even though one of the leftovers cannot be removed.
  ASSERT_TRUE(store.replace("game", kSaved));
  CloseHandle(held);
  EXPECT_EQ(names(), (std::set<std::wstring>{L"game", L".quelmoth-notours", L".quelmoth-InProgress42"}));
}

TEST_F(WindowsFileStoreTest, AHugeFileIsReadUpToTheLimit) {
  // Ten bytes more than the limit are written. The read still counts as successful, returns
  // exactly kSavedFileLimit bytes and reports the rest through goes_on.
  write(folder_ / "huge", std::string(kSavedFileLimit + 10, '1'));
  const FileRead file = store.read("huge");
  EXPECT_EQ(file.status, FileReadStatus::Read);
  EXPECT_EQ(file.bytes.size(), kSavedFileLimit);
  EXPECT_TRUE(file.goes_on);
}

}  // namespace
}  // namespace quelmoth

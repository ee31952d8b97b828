// The in-place write of a save when one of the calls that change the file
// fails part-way: the old file comes back byte for byte and at its old
// size. Each failure is staged through the write's table of calls.

#include "platform/posix/in_place_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <string>

#include "tests/support/disk_folder.h"
#include "tests/support/example_game.h"

namespace quelmoth::testing {
namespace {

enum class Call { Allocate, Write, Truncate, Sync };
const char* name_of(Call call) {
  switch (call) {
    case Call::Allocate: return "allocate";
    case Call::Write: return "write";
    case Call::Truncate: return "truncate";
    case Call::Sync: return "sync";
  }
  return "?";
}

// The `nth` call of its kind in one write fails; nth 0 for none.
struct Failure {
  Call call;
  int nth;
};

// The staged failure of the running case, and the calls so far. The table
// holds plain function pointers, so the fakes find them here.
Failure g_failure{Call::Write, 0};
std::array<int, 4> g_calls{};

bool fails(Call call) {
  const int nth = ++g_calls[static_cast<std::size_t>(call)];
  return call == g_failure.call && nth == g_failure.nth;
}

// A write that fails after the first half of the bytes has landed, as on
// a disk that fails under it.
bool staged_write(int fd, std::string_view bytes, off_t offset) {
  if (!fails(Call::Write)) return write_all_at(fd, bytes, offset);
  write_all_at(fd, bytes.substr(0, bytes.size() / 2), offset);
  return false;
}

// An allocation that fails after the file has grown, as one that runs out
// of room part-way may leave it.
int staged_allocate(int fd, off_t offset, off_t length) {
  const int error = ::posix_fallocate(fd, offset, length);
  return error == 0 && fails(Call::Allocate) ? ENOSPC : error;
}

int staged_truncate(int fd, off_t length) {
  if (!fails(Call::Truncate)) return ::ftruncate(fd, length);
  errno = EIO;
  return -1;
}

int staged_sync(int fd) {
  if (!fails(Call::Sync)) return ::fsync(fd);
  errno = EIO;
  return -1;
}

constexpr InPlaceCalls kStagedCalls{&staged_write, &staged_allocate, &staged_truncate, &staged_sync};

// The new file is the example game; the old one longer (the write shortens
// it) or shorter (the write needs more room first).
const std::string kLonger = std::string(300, 'L') + "\r\n";
const std::string kShorter = "old\r\n";

struct RollbackCase {
  const char* what;
  const std::string& old_file;
  Failure failure;
  bool written;  // false: the old file is back
};

const RollbackCase kRollbackCases[] = {
    {"nothing fails, longer old file", kLonger, {Call::Write, 0}, true},
    {"nothing fails, shorter old file", kShorter, {Call::Write, 0}, true},
    {"no room for the new bytes", kShorter, {Call::Allocate, 1}, false},
    {"the write, over a shorter file", kShorter, {Call::Write, 1}, false},
    {"the write, over a longer file", kLonger, {Call::Write, 1}, false},
    {"the flush of the new bytes, over a shorter file", kShorter, {Call::Sync, 1}, false},
    {"the flush of the new bytes, over a longer file", kLonger, {Call::Sync, 1}, false},
    {"cutting off the old tail", kLonger, {Call::Truncate, 1}, false},
};

TEST(InPlaceWrite, AFailedCallPutsTheOldFileBack) {
  for (const RollbackCase& c : kRollbackCases) {
    SCOPED_TRACE(std::string(c.what) + ": call " + name_of(c.failure.call) + " #" + std::to_string(c.failure.nth));
    DiskFolder folder;
    const std::string path = folder.path("game");
    write_file(path, c.old_file);
    struct stat seen {};
    ASSERT_EQ(::stat(path.c_str(), &seen), 0);
    g_failure = c.failure;
    g_calls = {};

    EXPECT_EQ(write_in_place(path, seen, kExampleFile, kStagedCalls), c.written);
    const std::string& expected = c.written ? kExampleFile : c.old_file;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(read_file(path), expected);
    EXPECT_EQ(after.st_size, static_cast<off_t>(expected.size()));
    EXPECT_EQ(after.st_ino, seen.st_ino) << "the file itself, not a new one";
    if (c.failure.nth > 0) {
      EXPECT_GE(g_calls[static_cast<std::size_t>(c.failure.call)], c.failure.nth) << "the failure was staged";
    }
  }
}

}  // namespace
}  // namespace quelmoth::testing

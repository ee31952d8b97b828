// The in-place write of a save when one of the calls that change the file
// fails part-way: the old file comes back byte for byte and at its old
// size, or, where putting it back fails as well, the write says that the
// file is damaged. Each failure is staged through the write's table of
// calls.

#include "platform/posix/in_place_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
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

// The `nth` call of its kind in one write fails.
struct Failure {
  Call call;
  int nth;
};

// The staged failures of the running case, and the calls so far. The
// table holds plain function pointers, so the fakes find them here.
std::vector<Failure> g_failures;
std::array<int, 4> g_calls{};

int& calls_of(Call call) { return g_calls[static_cast<std::size_t>(call)]; }

bool fails(Call call) {
  const int nth = ++calls_of(call);
  return std::any_of(g_failures.begin(), g_failures.end(),
                     [&](const Failure& f) { return f.call == call && f.nth == nth; });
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

using enum InPlaceResult;

struct RollbackCase {
  const char* what;
  std::string old_file;
  std::vector<Failure> failures;
  InPlaceResult result;
};

const RollbackCase kRollbackCases[] = {
    {"nothing fails, over a longer file", kLonger, {}, Written},
    {"nothing fails, over a shorter file", kShorter, {}, Written},
    {"no room for the new bytes", kShorter, {{Call::Allocate, 1}}, OldFileKept},
    {"the write, over a shorter file", kShorter, {{Call::Write, 1}}, OldFileKept},
    {"the write, over a longer file", kLonger, {{Call::Write, 1}}, OldFileKept},
    {"the flush of the new bytes, over a shorter file", kShorter, {{Call::Sync, 1}}, OldFileKept},
    {"the flush of the new bytes, over a longer file", kLonger, {{Call::Sync, 1}}, OldFileKept},
    {"cutting off the old tail", kLonger, {{Call::Truncate, 1}}, OldFileKept},
    {"the flush after cutting off the old tail", kLonger, {{Call::Sync, 2}}, OldFileKept},
    // The putting back fails too.
    {"no room, and then the old size", kShorter, {{Call::Allocate, 1}, {Call::Truncate, 1}}, OldFileDamaged},
    {"the write, and then the old bytes", kLonger, {{Call::Write, 1}, {Call::Write, 2}}, OldFileDamaged},
    {"the write, and then the old size", kShorter, {{Call::Write, 1}, {Call::Truncate, 1}}, OldFileDamaged},
    {"the flush, and then the flush of the old bytes", kShorter, {{Call::Sync, 1}, {Call::Sync, 2}},
     OldFileDamaged},
};

std::string describe(const RollbackCase& c) {
  std::string text = c.what;
  for (const Failure& f : c.failures)
    text.append("; ").append(name_of(f.call)).append(" #").append(std::to_string(f.nth));
  return text;
}

TEST(InPlaceWrite, AFailedCallPutsTheOldFileBackOrSaysItCannot) {
  for (const RollbackCase& c : kRollbackCases) {
    SCOPED_TRACE(describe(c));
    DiskFolder folder;
    const std::string path = folder.path("game");
    write_file(path, c.old_file);
    struct stat seen {};
    ASSERT_EQ(::stat(path.c_str(), &seen), 0);
    g_failures = c.failures;
    g_calls = {};

    EXPECT_EQ(write_in_place(path, seen, kExampleFile, kStagedCalls), c.result);
    for (const Failure& f : c.failures) EXPECT_GE(calls_of(f.call), f.nth) << name_of(f.call) << ": not reached";
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, seen.st_ino) << "the file itself, not a new one";
    if (c.result == OldFileDamaged) continue;  // part old, part new
    const std::string& expected = c.result == Written ? kExampleFile : c.old_file;
    EXPECT_EQ(read_file(path), expected);
    EXPECT_EQ(after.st_size, static_cast<off_t>(expected.size()));
  }
}

}  // namespace
}  // namespace quelmoth::testing

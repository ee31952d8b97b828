#pragma once
// Saving into the old file itself, where a new file cannot take its place
// without losing something: its other hard links, its owner, or because
// the folder refuses new names.

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

namespace quelmoth {

// The calls that change the open file, each 0 or true on success, as a
// test stages them to make one fail: write_all_at (file_descriptor.h),
// posix_fallocate, ftruncate and fsync.
struct InPlaceCalls {
  bool (*write_all_at)(int fd, std::string_view bytes, off_t offset);
  int (*allocate)(int fd, off_t offset, off_t length);
  int (*truncate)(int fd, off_t length);
  int (*sync)(int fd);
};

enum class InPlaceResult {
  Written,         // the file holds exactly the new bytes, flushed to the disk
  OldFileKept,     // it holds the old bytes at the old size, untouched or put back
  OldFileDamaged,  // the write failed and so did putting the old file back
};

// Overwrites the regular file at `path`, which must still be the file
// `seen` describes, with exactly `bytes`, and flushes it to the disk. The
// room for the new bytes is taken before any old byte changes, so a full
// disk or a file size limit leaves the old file as it was; a write that
// fails after that puts the old bytes back. They cannot come back where
// the player may not read the file, nor the tail that the new bytes cut
// off a file longer than any saved game; nor where the disk fails under
// the putting back too. A kill in the middle of it can leave the file part
// old, part new: the price of keeping the file itself.
InPlaceResult write_in_place(const std::string& path, const struct stat& seen, std::string_view bytes);
// The same through `calls`, for tests that make one of them fail. The game
// makes the system's calls directly, without the table.
InPlaceResult write_in_place(const std::string& path, const struct stat& seen, std::string_view bytes,
                             const InPlaceCalls& calls);

}  // namespace quelmoth

#pragma once
// Saving into the old file itself, where a new file cannot take its place
// without losing something: its other hard links, its owner, or because
// the folder refuses new names.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/posix/file_descriptor.h"

namespace quelmoth {

// The calls that change the open file, each 0 or true on success, so that
// a test can make any one of them fail.
struct InPlaceCalls {
  bool (*write_all_at)(int fd, std::string_view bytes, off_t offset);
  int (*allocate)(int fd, off_t offset, off_t length);
  int (*truncate)(int fd, off_t length);
  int (*sync)(int fd);
};
inline constexpr InPlaceCalls kSystemCalls{&write_all_at, &::posix_fallocate, &::ftruncate, &::fsync};

// Overwrites the regular file at `path`, which must still be the file
// `seen` describes, with exactly `bytes`, and flushes it to the disk. The
// room for the new bytes is taken before any old byte changes, so a full
// disk or a file size limit leaves the old file as it was; a write that
// fails after that puts the old bytes back. A kill in the middle of it can
// leave the file part old, part new: the price of keeping the file itself.
bool write_in_place(const std::string& path, const struct stat& seen, std::string_view bytes,
                    const InPlaceCalls& calls = kSystemCalls);

}  // namespace quelmoth

#pragma once
// Saving into the old file itself, where a new file cannot take its place
// without losing something: its other hard links, its owner, or because
// the folder refuses new names.

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace quelmoth {

// Overwrites the regular file at `path`, which must still be the file
// `seen` describes, with exactly `bytes`, and flushes it to the disk. The
// room for the new bytes is taken before any old byte changes, so a full
// disk or a file size limit leaves the old file as it was; a write that
// fails after that puts the old bytes back. A kill in the middle of it can
// leave the file part old, part new: the price of keeping the file itself.
bool write_in_place(const std::string& path, const struct stat& seen, std::string_view bytes);

}  // namespace quelmoth

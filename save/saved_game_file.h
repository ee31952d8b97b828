#pragma once
// The saved game file on disk. Paths are UTF-8, as the file system expects.

#include <cstddef>
#include <string>
#include <string_view>

namespace quelmoth {

// A saved game is at most 112 bytes. Reading stops a little past this,
// so a huge or endless file cannot hang the game; a file this much
// larger is no saved game.
constexpr std::size_t kSavedFileLimit = 64 * 1024;

enum class FileReadStatus {
  Read,        // the whole file is in `bytes`
  NotFound,    // no such file, not allowed, or not a regular file
  Unreadable,  // a read error, or more than kSavedFileLimit bytes
};

struct FileRead {
  FileReadStatus status = FileReadStatus::NotFound;
  std::string bytes;
};

// Opens only a regular file, and never waits on the way: a folder, a FIFO
// or a device counts as not found.
FileRead read_saved_file(const std::string& path);

// Writes `bytes` to a new file in the folder of `path`, flushes it to the
// disk and renames it over `path`: an old file is replaced whole or not at
// all. A link is followed, so it keeps pointing at the saved game. False
// when any step fails (no room, a folder that refuses writing, a name the
// file system rejects, an empty name, something there that is not a
// regular file); the temporary file is gone again and an old file is
// exactly as it was.
bool replace_file(const std::string& path, std::string_view bytes);

}  // namespace quelmoth

#pragma once
// Saved games as files on disk, named relative to the current folder.

#include <cstddef>
#include <string>
#include <string_view>

#include "game/saved_file_store.h"

namespace quelmoth {

// Opens only a regular file, and never waits on the way: a folder, a FIFO
// or a device counts as not found. Reads at most the first kSavedFileLimit
// bytes and says whether the file goes on.
FileRead read_saved_file(const std::string& path);

// Writes `bytes` to a new file in the folder of `path`, flushes it to the
// disk and renames it over `path`: an old file is replaced whole or not at
// all. A link is followed, so it keeps pointing at the saved game. False
// when any step fails (no room, a folder that refuses writing, a name the
// file system rejects, an empty name, something there that is not a
// regular file); the temporary file is gone again and an old file is
// exactly as it was.
bool replace_file(const std::string& path, std::string_view bytes);

// The store of the game on a Linux terminal. The player types code page
// 866; the file system takes UTF-8, so a Cyrillic name shows as such in a
// file manager.
class PosixFileStore : public SavedFileStore {
 public:
  FileRead read(std::string_view name) override;
  bool replace(std::string_view name, std::string_view bytes) override;
};

}  // namespace quelmoth

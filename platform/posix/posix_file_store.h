#pragma once
// Saved games as files on disk, named relative to the current folder.

#include <string>
#include <string_view>

#include "game/saved_file_store.h"

namespace quelmoth {

// Opens only a regular file, and never waits on the way: a folder, a FIFO
// or a device counts as not found. Reads at most the first kSavedFileLimit
// bytes and says whether the file goes on.
FileRead read_saved_file(const std::string& path);

// Puts `bytes` at `path` and flushes them to the disk. A link is followed,
// so it keeps pointing at the saved game. False, with an old file exactly
// as it was, when something there is not a regular file, when the player
// may not write the old file, when the name is empty or one the file
// system rejects, and when there is no room.
//
// As a rule a new file is written beside the old one and renamed over it,
// so the old file is replaced whole or not at all; the new file takes the
// old one's group, mode bits, ACL and user.* attributes. It is written
// into the old file itself where a new file would lose something: other
// hard links to it, an owner other than the player, a group the player
// does not belong to, an attribute that cannot be copied, or a folder
// where the player may not make new names. Should that write fail,
// the old bytes are put back (see in_place_write.h for the few cases where
// they cannot be).
// `unnamed_temporaries`: false writes the new file under a hidden name from
// the start, as on file systems that have no unnamed files.
bool replace_file(const std::string& path, std::string_view bytes, bool unnamed_temporaries = true);

// The store of the game on a Linux terminal. The player types code page
// 866; the file system takes UTF-8, so a Cyrillic name shows as such in a
// file manager.
class PosixFileStore : public SavedFileStore {
 public:
  PosixFileStore() = default;
  // For tests of what file systems without unnamed files get.
  explicit PosixFileStore(bool unnamed_temporaries) : unnamed_temporaries_(unnamed_temporaries) {}

  FileRead read(std::string_view name) override;
  bool replace(std::string_view name, std::string_view bytes) override;

 private:
  bool unnamed_temporaries_ = true;
};

}  // namespace quelmoth

#pragma once
// Saved games as files on disk, named relative to the current folder.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/cp866.h"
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
// where the player may not make new names; and always where the system
// lacks Linux's calls for ACLs and attributes (kOldFilesReplacedWhole),
// since the store cannot tell there whether a new file would drop some.
// Should that write fail, the old bytes are put back (see in_place_write.h
// for the few cases where they cannot be).
// `unnamed_temporaries`: false writes the new file under a hidden name from
// the start, as on file systems that have no unnamed files.
bool replace_file(const std::string& path, std::string_view bytes, bool unnamed_temporaries = true);

// Whether a new file may take an old one's place: only where the store
// can read and copy the old file's ACL and user.* attributes.
#ifdef QUELMOTH_WITH_LINUX_XATTR
inline constexpr bool kOldFilesReplacedWhole = true;
#else
inline constexpr bool kOldFilesReplacedWhole = false;
#endif

// The store of the game on a terminal. The player types code page
// 866; the file system gets the name in the charset the rest of the system
// reads names in (UTF-8 unless told otherwise), so a Cyrillic name shows
// as such in `ls` and a file manager. A name with no such form is no file:
// not found when read, not saved when written.
class PosixFileStore : public SavedFileStore {
 public:
  // A typed name's bytes on the file system; nothing where there are none.
  using NameEncoder = std::function<std::optional<std::string>(std::string_view cp866_name)>;

  PosixFileStore() = default;
  explicit PosixFileStore(NameEncoder names) : names_(std::move(names)) {}
  // For tests of what file systems without unnamed files get.
  explicit PosixFileStore(bool unnamed_temporaries) : unnamed_temporaries_(unnamed_temporaries) {}

  FileRead read(std::string_view name) override;
  bool replace(std::string_view name, std::string_view bytes) override;

 private:
  NameEncoder names_ = [](std::string_view name) { return std::optional<std::string>(cp866_to_utf8(name)); };
  bool unnamed_temporaries_ = true;
};

}  // namespace quelmoth

#pragma once
// The new file of a save, until it is complete and takes the old file's
// place. Where the system and the file system have them it starts
// without a name (Linux's O_TMPFILE, linked through /proc/self/fd), so a
// kill while it is written leaves nothing behind; where not, and for the
// instant between its naming and the rename, it has a hidden name beside
// the save: ".quelmoth-" and twelve random letters and digits, so no one
// can block a save by taking the names beforehand. It is
// locked (flock) from before it has a name to the end, which tells a save
// in progress from what a killed game left behind.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/posix/file_descriptor.h"

namespace quelmoth {

class TemporaryFile {
 public:
  // In `folder` ("" for the current one, otherwise ending in '/'); nullopt
  // when the folder refuses it or, for `unnamed`, has no unnamed files
  // (always, on a system without them).
  static std::optional<TemporaryFile> create(const std::string& folder, bool unnamed);

  TemporaryFile(TemporaryFile&& other) noexcept
      : fd_(std::move(other.fd_)), folder_(std::move(other.folder_)), name_(std::exchange(other.name_, {})) {}
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  ~TemporaryFile();  // removes its hidden name, if it still has one

  int fd() const { return fd_.get(); }

  enum class Placed { Done, Failed, CannotLinkUnnamed };
  // Makes the file `target`, replacing whatever file has that name; a
  // name that does not exist yet is linked straight to the unnamed file.
  Placed place_at(const std::string& target);

 private:
  TemporaryFile(FileDescriptor fd, std::string folder, std::string name)
      : fd_(std::move(fd)), folder_(std::move(folder)), name_(std::move(name)) {}
  bool give_hidden_name();

  FileDescriptor fd_;
  std::string folder_;
  std::string name_;  // the hidden name; empty while the file has none
};

// Removes from `folder` the hidden files that killed saves left there, and
// only what it can tell is one: a file under exactly the names the store
// makes, of the player's own, with no other link, that no running save
// holds locked, and that is empty or holds a whole saved game byte for
// byte in the shape the game writes (save/saved_game_shape.h). Anything else,
// and anything it cannot open, lock, read or remove, stays.
void remove_leftovers(const std::string& folder);

}  // namespace quelmoth

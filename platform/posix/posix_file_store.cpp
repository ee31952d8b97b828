#include "platform/posix/posix_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef QUELMOTH_WITH_LINUX_XATTR
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/in_place_write.h"
#include "platform/posix/temporary_file.h"

namespace quelmoth {
namespace {

// The folder part of a path with its trailing '/', or "" for the current folder.
std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file to replace: the path itself, or the file a link at it names.
std::optional<std::string> resolve_target(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;  // a dangling link
  std::string target = real;
  std::free(real);
  return target;
}

// What the player may do, by the rights the game runs with.
bool may(const std::string& path, int what) {
  return ::faccessat(AT_FDCWD, path.empty() ? "." : path.c_str(), what, AT_EACCESS) == 0;
}

// Makes the new name itself survive a power cut. The file is already in
// place when this runs, so a failure here is no failed save.
void sync_folder(const std::string& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

#ifdef QUELMOTH_WITH_LINUX_XATTR
// The extended attributes a player may give a saved game and that a new
// file must keep: the access ACL and the user.* ones. SELinux labels and
// the like follow the folder and the policy, not the old file.
bool kept_attribute(std::string_view name) {
  return name == "system.posix_acl_access" || name.starts_with("user.");
}

// The value of attribute `name` of the file at `path`, or nullopt.
std::optional<std::string> attribute_value(const std::string& path, const char* name) {
  for (;;) {
    const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (got >= 0) return value.substr(0, static_cast<std::size_t>(got));
    if (errno != ERANGE) return std::nullopt;  // it grew meanwhile: again
  }
}

// Gives the new file `fd` the old file's ACL and user.* attributes. The
// ACL goes on after the mode bits, whose group bits it sets from its mask.
// False where one of them cannot be read or set.
bool copy_kept_attributes(const std::string& old_path, int fd) {
  std::string names;
  for (;;) {
    const ssize_t size = ::listxattr(old_path.c_str(), nullptr, 0);
    if (size < 0) return errno == ENOTSUP;  // a file system without any
    names.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::listxattr(old_path.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return false;
  }
  for (std::size_t at = 0; at < names.size();) {
    const std::string name = names.c_str() + at;
    at += name.size() + 1;
    if (!kept_attribute(name)) continue;
    const std::optional<std::string> value = attribute_value(old_path, name.c_str());
    if (!value || ::fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  return true;
}
#endif

// Why a new file cannot take the old one's place without losing something.
enum class NewFile { Placed, Failed, CannotTakeGroup, CannotKeepAttributes };

// A new file in the folder that takes the old one's place only when it is
// complete: an old file is replaced whole or not at all. `old` is the old
// file, whose group, mode bits, ACL and user.* attributes the new one
// takes; CannotTakeGroup where the player may not give the new file that
// group, not belonging to it, CannotKeepAttributes where an attribute
// cannot be copied.
NewFile replace_through_temporary(const std::string& target, const struct stat* old, std::string_view bytes,
                                  bool unnamed) {
  const std::string folder = folder_of(target);
  std::optional<TemporaryFile> temp = TemporaryFile::create(folder, unnamed);
  if (!temp) return unnamed ? replace_through_temporary(target, old, bytes, false) : NewFile::Failed;
  struct stat st {};
  if (::fstat(temp->fd(), &st) != 0) return NewFile::Failed;
  if (old && old->st_gid != st.st_gid && ::fchown(temp->fd(), static_cast<uid_t>(-1), old->st_gid) != 0)
    return NewFile::CannotTakeGroup;
  if (old && ::fchmod(temp->fd(), old->st_mode & 0777) != 0) return NewFile::Failed;
#ifdef QUELMOTH_WITH_LINUX_XATTR
  if (old && !copy_kept_attributes(target, temp->fd())) return NewFile::CannotKeepAttributes;
#endif
  if (!write_all_at(temp->fd(), bytes, 0) || ::fsync(temp->fd()) != 0) return NewFile::Failed;
  switch (temp->place_at(target)) {
    case TemporaryFile::Placed::Done: break;
    case TemporaryFile::Placed::Failed: return NewFile::Failed;
    case TemporaryFile::Placed::CannotLinkUnnamed: return replace_through_temporary(target, old, bytes, false);
  }
  sync_folder(folder);
  return NewFile::Placed;
}

}  // namespace

FileRead read_saved_file(const std::string& path) {
  // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
  // O_NOCTTY: a terminal device must never become ours.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd.is_open()) return {FileReadStatus::NotFound, {}};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {FileReadStatus::NotFound, {}};

  // One byte past the limit tells whether the file goes on; the rest of a
  // long file is never read.
  std::string bytes(kSavedFileLimit + 1, '\0');
  std::optional<std::size_t> got = read_up_to_at(fd.get(), bytes.data(), bytes.size(), 0);
  if (!got) return {FileReadStatus::Unreadable, {}};
  FileRead file{FileReadStatus::Read, std::move(bytes)};
  file.goes_on = *got > kSavedFileLimit;
  file.bytes.resize(file.goes_on ? kSavedFileLimit : *got);
  return file;
}

bool replace_file(const std::string& path, std::string_view bytes, bool unnamed_temporaries) {
  if (path.empty()) return false;
  std::optional<std::string> target = resolve_target(path);
  if (!target) return false;
  const std::string folder = folder_of(*target);
  remove_leftovers(folder);

  struct stat old {};
  if (::stat(target->c_str(), &old) != 0)
    return errno == ENOENT &&
           replace_through_temporary(*target, nullptr, bytes, unnamed_temporaries) == NewFile::Placed;
  // A folder, FIFO or device there is never replaced by a file, and a file
  // the player may not write stays as it is, whoever owns the folder.
  if (!S_ISREG(old.st_mode) || !may(*target, W_OK)) return false;
  // A new file in its place would cut the old one's other hard links, take
  // it from its owner or its group, or need a name the folder does not allow.
  // Without the calls that copy an ACL and attributes, any old file may
  // have some, so every one is written in place.
  const bool in_place =
      !kOldFilesReplacedWhole || old.st_nlink > 1 || old.st_uid != ::geteuid() || !may(folder, W_OK | X_OK);
  if (!in_place) {
    const NewFile placed = replace_through_temporary(*target, &old, bytes, unnamed_temporaries);
    if (placed == NewFile::Placed || placed == NewFile::Failed) return placed == NewFile::Placed;
  }
  return write_in_place(*target, old, bytes) == InPlaceResult::Written;
}

FileRead PosixFileStore::read(std::string_view name) {
  std::optional<std::string> path = names_(name);
  if (!path) return {FileReadStatus::NotFound, {}};
  return read_saved_file(*path);
}

bool PosixFileStore::replace(std::string_view name, std::string_view bytes) {
  std::optional<std::string> path = names_(name);
  return path && replace_file(*path, bytes, unnamed_temporaries_);
}

}  // namespace quelmoth

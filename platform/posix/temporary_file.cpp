#include "platform/posix/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#if __has_include(<sys/random.h>)
#include <sys/random.h>  // getentropy on macOS; elsewhere <unistd.h> has it too
#endif

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "save/saved_game_shape.h"

namespace quelmoth {
namespace {

constexpr std::string_view kHiddenPrefix = ".quelmoth-";
constexpr std::size_t kSuffixLength = 12;
constexpr int kNameAttempts = 100;

// Twelve letters and digits from the kernel's random source: about 71
// bits, so a name taken beforehand is only ever met by chance.
std::string random_suffix() {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[kSuffixLength] = {};
  if (::getentropy(random, sizeof random) != 0) return {};
  std::string suffix;
  for (unsigned char r : random) suffix += kAlphabet[r % kAlphabet.size()];
  return suffix;
}

bool is_letter_or_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Exactly the names the store makes: the prefix and twelve letters and
// digits. A player's ".quelmoth-notes" or ".quelmoth-2023-12" is none, and
// no name typed at the prompt (8 characters at most) can be one.
bool is_hidden_name(std::string_view name) {
  if (!name.starts_with(kHiddenPrefix)) return false;
  const std::string_view suffix = name.substr(kHiddenPrefix.size());
  return suffix.size() == kSuffixLength && std::all_of(suffix.begin(), suffix.end(), is_letter_or_digit);
}

// What a killed save leaves: a file of the player's own with no other
// name, no bigger than a saved game.
bool left_by_a_save(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid() &&
         st.st_size <= static_cast<off_t>(kLongestSavedGame);
}

// What a killed save leaves inside: nothing yet (killed between creating
// the file and writing it; a saved game is one write, which a kill does not
// cut), or a whole saved game as the game writes it. Read under the lock,
// which every save holds while it writes.
bool holds_what_a_save_writes(int fd) {
  char bytes[kLongestSavedGame + 1];
  const ssize_t got = ::pread(fd, bytes, sizeof bytes, 0);
  return got == 0 || (got > 0 && has_saved_game_shape(std::string_view(bytes, static_cast<std::size_t>(got))));
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The name still leads to the open file: no sweep removed it in the
// instant between its creation and the lock.
bool still_named(int fd, const std::string& name) {
  struct stat open_file {}, named {};
  return ::fstat(fd, &open_file) == 0 && ::lstat(name.c_str(), &named) == 0 && same_file(open_file, named);
}

#ifdef QUELMOTH_WITH_UNNAMED_FILES
std::string proc_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Links the unnamed file to `path`, which must not exist. Through /proc,
// which needs no privilege; an empty path needs CAP_DAC_READ_SEARCH.
bool link_unnamed(int fd, const std::string& path) {
  if (::linkat(AT_FDCWD, proc_path(fd).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno == EEXIST) return false;
  return ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}
#endif

}  // namespace

std::optional<TemporaryFile> TemporaryFile::create(const std::string& folder, bool unnamed) {
  // 0666: the umask decides, as for any file the player creates.
  if (unnamed) {
#ifdef QUELMOTH_WITH_UNNAMED_FILES
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!fd.is_open() || ::flock(fd.get(), LOCK_EX) != 0) return std::nullopt;
    return TemporaryFile(std::move(fd), folder, {});
#else
    return std::nullopt;  // no such files on this system: the caller names one
#endif
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string suffix = random_suffix();
    if (suffix.empty()) return std::nullopt;
    std::string name = folder;
    name.append(kHiddenPrefix).append(suffix);
    FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666));
    if (!fd.is_open()) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    if (::flock(fd.get(), LOCK_EX) != 0) {
      ::unlink(name.c_str());
      return std::nullopt;
    }
    if (still_named(fd.get(), name)) return TemporaryFile(std::move(fd), folder, std::move(name));
  }
  return std::nullopt;
}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty()) ::unlink(name_.c_str());
}

#ifdef QUELMOTH_WITH_UNNAMED_FILES
bool TemporaryFile::give_hidden_name() {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string suffix = random_suffix();
    if (suffix.empty()) return false;
    std::string name = folder_ + std::string(kHiddenPrefix) + suffix;
    if (link_unnamed(fd(), name)) {
      name_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}
#endif

TemporaryFile::Placed TemporaryFile::place_at(const std::string& target) {
#ifdef QUELMOTH_WITH_UNNAMED_FILES
  if (name_.empty()) {
    if (link_unnamed(fd(), target)) return Placed::Done;  // a new name: no moment without a whole file
    if (errno != EEXIST) return Placed::CannotLinkUnnamed;
    // Something has the name: a hidden name first, then the rename, as for
    // any file replaced.
    if (!give_hidden_name()) return errno == EEXIST ? Placed::Failed : Placed::CannotLinkUnnamed;
  }
#endif
  if (::rename(name_.c_str(), target.c_str()) != 0) return Placed::Failed;
  name_.clear();
  return Placed::Done;
}

void remove_leftovers(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> hidden;
  while (const dirent* entry = ::readdir(dir))
    if (is_hidden_name(entry->d_name)) hidden.emplace_back(entry->d_name);
  const int dir_fd = ::dirfd(dir);
  for (const std::string& name : hidden) {
    FileDescriptor fd(::openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat open_file {}, named {};
    // A save in progress holds its lock; a killed one held it no longer.
    if (!fd.is_open() || ::fstat(fd.get(), &open_file) != 0 || !left_by_a_save(open_file) ||
        ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || !holds_what_a_save_writes(fd.get()))
      continue;
    if (::fstatat(dir_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(open_file, named))
      ::unlinkat(dir_fd, name.c_str(), 0);
  }
  ::closedir(dir);
}

}  // namespace quelmoth

#include "platform/posix/posix_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "console/cp866.h"

namespace quelmoth {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, so that an error of a delayed write is seen.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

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

struct TempFile {
  int fd;
  std::string path;
};

// A new file beside `target`. 0666 lets the umask decide, as for any file
// the player creates.
std::optional<TempFile> create_temp_beside(const std::string& target) {
  const std::string stem = folder_of(target) + ".quelmoth-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = stem + std::to_string(attempt);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
    if (fd >= 0) return TempFile{fd, path};
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Makes the rename itself survive a power cut. The file is already in
// place when this runs, so a failure here is no failed save.
void sync_folder(const std::string& target) {
  std::string folder = folder_of(target);
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileRead read_saved_file(const std::string& path) {
  // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
  // O_NOCTTY: a terminal device must never become ours.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return {FileReadStatus::NotFound, {}};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {FileReadStatus::NotFound, {}};

  // One byte past the limit tells whether the file goes on; the rest of a
  // long file is never read.
  std::string bytes(kSavedFileLimit + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {FileReadStatus::Unreadable, {}};
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  FileRead file{FileReadStatus::Read, std::move(bytes)};
  file.goes_on = got > kSavedFileLimit;
  file.bytes.resize(file.goes_on ? kSavedFileLimit : got);
  return file;
}

bool replace_file(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  std::optional<std::string> target = resolve_target(path);
  if (!target) return false;

  // An old file keeps its permissions; a folder, FIFO or device there is
  // never replaced by a file.
  std::optional<mode_t> old_mode;
  struct stat st {};
  if (::stat(target->c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    old_mode = st.st_mode & 0777;
  } else if (errno != ENOENT) {
    return false;
  }

  std::optional<TempFile> temp = create_temp_beside(*target);
  if (!temp) return false;
  FileDescriptor fd(temp->fd);
  bool written = write_all(fd.get(), bytes) && (!old_mode || ::fchmod(fd.get(), *old_mode) == 0) &&
                 ::fsync(fd.get()) == 0;
  bool closed = fd.close();
  if (!written || !closed || ::rename(temp->path.c_str(), target->c_str()) != 0) {
    ::unlink(temp->path.c_str());
    return false;
  }
  sync_folder(*target);
  return true;
}

FileRead PosixFileStore::read(std::string_view name) { return read_saved_file(cp866_to_utf8(name)); }

bool PosixFileStore::replace(std::string_view name, std::string_view bytes) {
  return replace_file(cp866_to_utf8(name), bytes);
}

}  // namespace quelmoth

#include "platform/terminal/tty/nonblocking_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quelmoth {
namespace {

// The same file: separate devpts instances (a container's, the host's)
// reuse device numbers, so /dev/pts/3 of one is not /dev/pts/3 of another.
bool same_terminal(const struct stat& a, const struct stat& b) {
  return S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode) && a.st_rdev == b.st_rdev && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// The same terminal opened again, without becoming ours; -1 where it has
// no name that leads back to it.
int open_again(int fd) {
  char name[256];
  if (ttyname_r(fd, name, sizeof name) != 0) return -1;
  const int own = ::open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (own < 0) return -1;
  struct stat given {}, opened {};
  if (::fstat(fd, &given) != 0 || ::fstat(own, &opened) != 0 || !same_terminal(given, opened)) {
    ::close(own);
    return -1;
  }
  return own;
}

}  // namespace

NonblockingOutput::NonblockingOutput(int terminal_fd) : given_(terminal_fd), own_(open_again(terminal_fd)) {}

NonblockingOutput::~NonblockingOutput() {
  if (own_ >= 0) ::close(own_);
}

ssize_t NonblockingOutput::write_some(std::string_view bytes) {
  if (own_ >= 0) return ::write(own_, bytes.data(), bytes.size());
  // The shared descriptor blocks: ask first, then write a short piece.
  pollfd room{given_, POLLOUT, 0};
  const int ready = ::poll(&room, 1, 0);
  if (ready < 0) return -1;  // EINTR, as a write would say
  if (ready == 0) {
    errno = EAGAIN;
    return -1;
  }
  // POLLHUP or POLLERR: the write says what became of the terminal.
  return ::write(given_, bytes.data(), std::min(bytes.size(), kSharedPieceBytes));
}

}  // namespace quelmoth

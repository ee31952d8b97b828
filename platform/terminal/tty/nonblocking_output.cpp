/*
 * Writes to the terminal through a second open of it, or else through the given descriptor. The
 * constructor chooses once, and own_ at -1 sends write_some() down the second path, which sets
 * O_NONBLOCK around a single write.
 */
#include "platform/terminal/tty/nonblocking_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quelmoth {
namespace {

// The same terminal opened again, without becoming ours; -1 where it has
// no name that leads back to it.
int open_again(int fd) {
  char name[256];
  if (ttyname_r(fd, name, sizeof name) != 0) return -1;
  const int own = ::open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (own < 0) return -1;
  struct stat given {}, opened {};
  // Both must be the same device: a name that leads to another one is closed and refused.
  if (::fstat(fd, &given) != 0 || ::fstat(own, &opened) != 0 || given.st_rdev != opened.st_rdev ||
      !S_ISCHR(opened.st_mode)) {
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
  const int flags = ::fcntl(given_, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(given_, F_SETFL, flags | O_NONBLOCK);
  const ssize_t n = ::write(given_, bytes.data(), bytes.size());
  // Taking the flag off may change errno, which the caller reads after -1.
  const int saved_errno = errno;
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) ::fcntl(given_, F_SETFL, flags);
  errno = saved_errno;
  return n;
}

}  // namespace quelmoth

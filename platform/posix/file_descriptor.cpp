/*
 * Reads and writes at explicit offsets, repeating after short transfers and interrupted calls,
 * without moving the descriptor's own file position.
 */
#include "platform/posix/file_descriptor.h"

#include <cerrno>

namespace quelmoth {

bool write_all_at(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes counts as failure too, since repeating it might never end.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

std::optional<std::size_t> read_up_to_at(int fd, char* out, std::size_t size, off_t offset) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::pread(fd, out + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    // The file ends here: the count so far is returned, possibly 0, and is no error.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace quelmoth

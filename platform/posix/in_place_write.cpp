#include "platform/posix/in_place_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/posix/file_descriptor.h"

namespace quelmoth {
namespace {

// The first `size` bytes of the file into `out`; false when it has fewer.
bool read_start(int fd, std::size_t size, std::string& out) {
  out.assign(size, '\0');
  return read_up_to_at(fd, out.data(), size, 0) == size;
}

}  // namespace

bool write_in_place(const std::string& path, const struct stat& seen, std::string_view bytes,
                    const InPlaceCalls& calls) {
  // O_NONBLOCK and O_NOCTTY: should something else have taken the name
  // since it was looked at, opening it must neither wait nor adopt a
  // terminal; the check below then refuses it.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  FileDescriptor fd(::open(path.c_str(), O_RDWR | kFlags));
  const bool readable = fd.is_open();
  if (!readable) fd = FileDescriptor(::open(path.c_str(), O_WRONLY | kFlags));  // write-only: nothing to put back
  struct stat st {};
  if (!fd.is_open() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != seen.st_dev ||
      st.st_ino != seen.st_ino)
    return false;

  const auto old_size = st.st_size;
  const auto new_size = static_cast<off_t>(bytes.size());
  // The old bytes that the new ones cover, to put back after a failed write.
  std::string covered;
  const bool can_restore =
      readable && read_start(fd.get(), static_cast<std::size_t>(std::min(old_size, new_size)), covered);
  auto put_back = [&] {
    if (can_restore) calls.write_all_at(fd.get(), covered, 0);
    calls.truncate(fd.get(), old_size);
    calls.sync(fd.get());
  };

  // Room first: allocating the blocks is where no room and a file size
  // limit show, and shortening the file again undoes it exactly.
  if (new_size > old_size && calls.allocate(fd.get(), 0, new_size) != 0) {
    calls.truncate(fd.get(), old_size);
    return false;
  }
  if (!calls.write_all_at(fd.get(), bytes, 0) || calls.sync(fd.get()) != 0 ||
      (new_size < old_size && calls.truncate(fd.get(), new_size) != 0)) {
    put_back();
    return false;
  }
  return calls.sync(fd.get()) == 0;
}

}  // namespace quelmoth

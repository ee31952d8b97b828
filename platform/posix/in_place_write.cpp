#include "platform/posix/in_place_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "game/saved_file_store.h"
#include "platform/posix/file_descriptor.h"

namespace quelmoth {
namespace {

// Old files up to this size are held whole while the new bytes go in, so
// that one the write shortens comes back whole too. A longer one is no
// saved game (the game reads no further), and of it only the part the new
// bytes cover is held.
constexpr off_t kWholeOldFileLimit = kSavedFileLimit;

// The first `size` bytes of the file into `out`; false when it has fewer.
bool read_start(int fd, std::size_t size, std::string& out) {
  out.assign(size, '\0');
  return read_up_to_at(fd, out.data(), size, 0) == size;
}

// The system's calls, by the names of InPlaceCalls.
struct SystemCalls {
  static bool write_all_at(int fd, std::string_view bytes, off_t offset) {
    return quelmoth::write_all_at(fd, bytes, offset);
  }
#ifdef QUELMOTH_WITH_POSIX_FALLOCATE
  static int allocate(int fd, off_t offset, off_t length) { return ::posix_fallocate(fd, offset, length); }
#else
  // No way to take the room beforehand (macOS): a write that finds none
  // fails part-way instead, and the old bytes go back over it.
  static int allocate(int, off_t, off_t) { return 0; }
#endif
  static int truncate(int fd, off_t length) { return ::ftruncate(fd, length); }
  static int sync(int fd) { return ::fsync(fd); }
};

// `calls`: SystemCalls or an InPlaceCalls table.
template <typename Calls>
InPlaceResult write_through(const Calls& calls, const std::string& path, const struct stat& seen,
                            std::string_view bytes) {
  // O_NONBLOCK and O_NOCTTY: should something else have taken the name
  // since it was looked at, opening it must neither wait nor adopt a
  // terminal; the check below then refuses it.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  FileDescriptor file(::open(path.c_str(), O_RDWR | kFlags));
  const bool readable = file.is_open();
  if (!readable) file = FileDescriptor(::open(path.c_str(), O_WRONLY | kFlags));  // write-only: nothing to put back
  struct stat st {};
  if (!file.is_open() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != seen.st_dev ||
      st.st_ino != seen.st_ino)
    return InPlaceResult::OldFileKept;
  const int fd = file.get();

  const off_t old_size = st.st_size;
  const auto new_size = static_cast<off_t>(bytes.size());
  // The old bytes, to put back after a failed write.
  const off_t held_size = old_size <= kWholeOldFileLimit ? old_size : std::min(old_size, new_size);
  std::string old;
  const bool held = readable && read_start(fd, static_cast<std::size_t>(held_size), old);
  // `tail_cut`: the write has already shortened the file.
  auto put_back = [&](bool tail_cut) {
    const bool bytes_back = held && (!tail_cut || held_size == old_size) && calls.write_all_at(fd, old, 0);
    // The old size and the flush, even where the bytes cannot come back.
    const bool size_back = calls.truncate(fd, old_size) == 0;
    const bool flushed = calls.sync(fd) == 0;
    return bytes_back && size_back && flushed ? InPlaceResult::OldFileKept : InPlaceResult::OldFileDamaged;
  };

  // Room first: allocating the blocks is where no room and a file size
  // limit show, and shortening the file again undoes it exactly.
  if (new_size > old_size && calls.allocate(fd, 0, new_size) != 0)
    return calls.truncate(fd, old_size) == 0 ? InPlaceResult::OldFileKept : InPlaceResult::OldFileDamaged;
  // The new bytes are on the disk before the old tail goes.
  if (!calls.write_all_at(fd, bytes, 0) || calls.sync(fd) != 0) return put_back(false);
  if (new_size < old_size) {
    if (calls.truncate(fd, new_size) != 0) return put_back(false);
    if (calls.sync(fd) != 0) return put_back(true);
  }
  return InPlaceResult::Written;
}

}  // namespace

InPlaceResult write_in_place(const std::string& path, const struct stat& seen, std::string_view bytes) {
  return write_through(SystemCalls{}, path, seen, bytes);
}

InPlaceResult write_in_place(const std::string& path, const struct stat& seen, std::string_view bytes,
                             const InPlaceCalls& calls) {
  return write_through(calls, path, seen, bytes);
}

}  // namespace quelmoth

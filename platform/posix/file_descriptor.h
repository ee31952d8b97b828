#pragma once
// An open file that closes itself, and the reads and writes the store needs.

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace quelmoth {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_;
};

// All of `bytes` at `offset`, however many writes it takes.
bool write_all_at(int fd, std::string_view bytes, off_t offset);

// Up to `size` bytes from `offset` into `out`, however many reads it
// takes; fewer only where the file ends. nullopt on a read error.
std::optional<std::size_t> read_up_to_at(int fd, char* out, std::size_t size, off_t offset);

}  // namespace quelmoth

#pragma once
// An open file that closes itself, and the writes the store needs.

#include <sys/types.h>
#include <unistd.h>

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

}  // namespace quelmoth

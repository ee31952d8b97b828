#pragma once
// Where saved games live: files in the current folder on a Linux terminal,
// the browser's storage on the web page, memory in scenario tests. Names
// are as the player typed them, in code page 866; each store maps them to
// its own names.

#include <string>
#include <string_view>

namespace quelmoth {

enum class FileReadStatus {
  Read,        // the whole file is in `bytes`
  NotFound,    // no such file, not allowed, or not a regular file
  Unreadable,  // a read error, or far more bytes than any saved game has
};

struct FileRead {
  FileReadStatus status = FileReadStatus::NotFound;
  std::string bytes;
};

class SavedFileStore {
 public:
  virtual ~SavedFileStore() = default;
  // Never waits on anything but the store itself.
  virtual FileRead read(std::string_view name) = 0;
  // Replaces the file of that name whole, or leaves an old one exactly as
  // it was and returns false.
  virtual bool replace(std::string_view name, std::string_view bytes) = 0;
};

}  // namespace quelmoth

#pragma once
// Where saved games live: files in the current folder in a terminal or
// the Windows console, the browser's storage on the web page, memory in
// scenario tests. Names
// are as the player typed them, in code page 866; each store maps them to
// its own names.

#include <cstddef>
#include <string>
#include <string_view>

namespace quelmoth {

// A saved game is at most 112 bytes. The game looks at no byte of a file
// past this many, so a store may stop reading there: a huge or endless
// file cannot hang the game, and a file whose 14 values do not all come
// before this point is no saved game.
constexpr std::size_t kSavedFileLimit = std::size_t{64} * 1024;

enum class FileReadStatus {
  Read,        // the file, or at least its first kSavedFileLimit bytes, is in `bytes`
  NotFound,    // no such file, not allowed, or not a regular file
  Unreadable,  // a read error
};

struct FileRead {
  FileReadStatus status = FileReadStatus::NotFound;
  std::string bytes;
  // The file is longer than `bytes`: the store stopped reading after the
  // first kSavedFileLimit bytes. A store that always hands over the whole
  // file never sets it.
  bool goes_on = false;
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

#pragma once
// Saved games in memory, for scenario tests that need no folder on disk.

#include <map>
#include <string>
#include <string_view>

#include "game/saved_file_store.h"

namespace quelmoth::testing {

class MemoryFileStore : public SavedFileStore {
 public:
  // An empty name names no file, here as on every disk. Of a longer file
  // only the first kSavedFileLimit bytes are handed over, as the disk's
  // store does, so that the game's scenarios meet a file that goes on.
  FileRead read(std::string_view name) override {
    auto file = files_.find(std::string(name));
    if (name.empty() || file == files_.end()) return {FileReadStatus::NotFound, {}};
    FileRead read{FileReadStatus::Read, file->second.substr(0, kSavedFileLimit)};
    read.goes_on = file->second.size() > kSavedFileLimit;
    return read;
  }
  bool replace(std::string_view name, std::string_view bytes) override {
    if (refuse_writes || name.empty()) return false;
    files_[std::string(name)] = std::string(bytes);
    return true;
  }

  // A full or refused store: every replace fails and changes nothing.
  bool refuse_writes = false;
  std::map<std::string, std::string>& files() { return files_; }

 private:
  std::map<std::string, std::string> files_;  // name as typed -> bytes
};

}  // namespace quelmoth::testing

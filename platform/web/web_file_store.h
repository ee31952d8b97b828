#pragma once
// Saved games in the browser's storage: the same bytes as the files of the
// terminal version, under the name typed at the prompt. They survive a
// reload, and the page offers each one for download.

#include "game/saved_file_store.h"

namespace quelmoth {

class WebFileStore : public SavedFileStore {
 public:
  // Not found for a name the storage does not hold, an empty name, or a
  // storage the browser refuses. Reads the first kSavedFileLimit bytes of
  // a longer file and says that it goes on, as the terminal's store does.
  FileRead read(std::string_view name) override;
  // False when the storage is full or refused; an old file stays as it was.
  bool replace(std::string_view name, std::string_view bytes) override;
};

}  // namespace quelmoth

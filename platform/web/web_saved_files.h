#pragma once
// Saved games in the browser's storage: the same bytes as the files of the
// terminal version, under the name typed at the prompt. They survive a
// reload, and the page offers each one for download.

#include <string>
#include <string_view>

#include "save/saved_game_file.h"

namespace quelmoth {

class WebSavedFiles {
 public:
  // Not found for a name the storage does not hold or a storage the browser
  // refuses; unreadable for more than the game reads of a saved file.
  FileRead read(const std::string& name);
  // False when the storage is full or refused; an old file stays as it was.
  bool replace(const std::string& name, std::string_view bytes);
};

}  // namespace quelmoth

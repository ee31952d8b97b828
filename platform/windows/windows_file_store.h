#pragma once
// Saved games as files on a Windows disk, in the current folder, under the
// name typed at the prompt (code page 866 becomes Unicode, so a Cyrillic
// name shows as such in Explorer).

#include <string>

#include "game/saved_file_store.h"

namespace quelmoth {

class WindowsFileStore : public SavedFileStore {
 public:
  // Only a file on a disk is read: a name saved_file_names.h refuses, a
  // folder, a device or a pipe is not found, and is never opened.
  FileRead read(std::string_view name) override;
  // Writes a new file beside the old one, flushes it to the disk and puts
  // it in the old one's place in one step, so the old file is replaced
  // whole or not at all. False, with an old file exactly as it was, for a
  // refused name, a read-only file, a folder or device there, and when
  // the disk refuses.
  bool replace(std::string_view name, std::string_view bytes) override;

  // What a killed save leaves behind: the new file, under a name that
  // starts so. No name typed at the prompt (8 characters at most) can be
  // one of these. A save removes those in its folder that no running save
  // holds open.
  static constexpr std::u16string_view kNewFilePrefix = u".quelmoth-";
};

}  // namespace quelmoth

#pragma once
// Saved games as files on a Windows disk, under the name typed at the
// prompt: in the current folder, or in a folder the name names with `/` or
// `\` (code page 866 becomes Unicode, so a Cyrillic name shows as such in
// Explorer). Paths go to Windows in their long form, so a save works in a
// folder whose path is near MAX_PATH. A file another program holds for a
// moment is tried again for about half a second (held_file_retry.h).

#include <string>

#include "game/saved_file_store.h"

namespace quelmoth {

class WindowsFileStore : public SavedFileStore {
 public:
  // Only a file on a disk is read: a path saved_file_names.h refuses, a
  // folder, a device or a pipe is not found, and is never opened.
  FileRead read(std::string_view name) override;
  // Writes a new file beside the old one, flushes it to the disk and puts
  // it in the old one's place in one step, so the old file is replaced
  // whole or not at all. False, with an old file exactly as it was, for a
  // refused name, a folder in the path that is not there, a read-only
  // file, a folder or device there, an old file held longer than the
  // retries wait, and when the disk refuses.
  bool replace(std::string_view name, std::string_view bytes) override;

  // What a killed save leaves behind: the new file, under a name that
  // starts so. No name typed at the prompt (8 characters at most) can be
  // one of these. A save removes those in its folder that no running save
  // holds open and that hold nothing or a whole saved game as the game
  // writes it; a player's file under such a name with anything else stays.
  static constexpr std::u16string_view kNewFilePrefix = u".quelmoth-";
};

}  // namespace quelmoth

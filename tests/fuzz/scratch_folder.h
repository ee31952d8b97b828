#pragma once
// The folder the fuzzed game saves and loads in: a fresh one under the
// temporary folder, made the current folder for the whole process, so that
// the short names typed at the prompt never reach anything else.

#include <filesystem>
#include <map>
#include <string>

namespace quelmoth::fuzzing {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Removes everything in it, so that each input starts from nothing.
  void empty() const;
  // Every entry by name, with the bytes of the regular files ("" for others).
  std::map<std::string, std::string> contents() const;

 private:
  std::filesystem::path path_, previous_;
};

// The one scratch folder of the process, entered on first use and removed
// when the process ends normally.
ScratchFolder& scratch_folder();

void write_whole_file(const std::string& name, std::string_view bytes);

}  // namespace quelmoth::fuzzing

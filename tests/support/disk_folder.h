#pragma once
// A fresh folder under the temporary folder for tests of files on a real
// disk, removed with all it holds, whatever rights the test left on it.

#include <filesystem>
#include <set>
#include <string>

namespace quelmoth::testing {

class DiskFolder {
 public:
  DiskFolder();
  ~DiskFolder();
  DiskFolder(const DiskFolder&) = delete;
  DiskFolder& operator=(const DiskFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string path(const std::string& leaf) const { return (path_ / leaf).string(); }
  // Every entry of the folder, or of a folder in it, by name.
  std::set<std::string> names(const std::string& sub = "") const;

 private:
  std::filesystem::path path_;
};

// A path as the player would type it at the prompt: the same bytes, since
// an ASCII path reads the same in code page 866. Throws for any other.
std::string typed_name(const std::string& ascii_path);

void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

}  // namespace quelmoth::testing

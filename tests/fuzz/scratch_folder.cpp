/*
 * Makes a uniquely named folder and moves the process into it, so that plain file names land
 * there; the destructor moves back and deletes it. Emptying and listing go through the stored
 * path, while write_whole_file resolves its name against the current folder.
 */
#include "tests/fuzz/scratch_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quelmoth::fuzzing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::string templ = (fs::temp_directory_path() / "quelmoth-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so it needs a writable buffer, and templ holds the real
  // name afterwards.
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder in " + templ);
  path_ = templ;
  previous_ = fs::current_path();
  fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The process leaves the folder before it is removed, and the error_code overloads keep a
  // failure from throwing out of the destructor.
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

void ScratchFolder::empty() const {
  for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
}

std::map<std::string, std::string> ScratchFolder::contents() const {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(path_)) {
    std::string bytes;
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    out[entry.path().filename().string()] = std::move(bytes);
  }
  return out;
}

ScratchFolder& scratch_folder() {
  static ScratchFolder folder;
  return folder;
}

void write_whole_file(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

}  // namespace quelmoth::fuzzing

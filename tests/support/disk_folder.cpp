/*
 * Gives a test a uniquely named folder for as long as the object lives, along with helpers that
 * write and read whole files as raw bytes. Setup and writing throw on failure, while cleanup
 * ignores errors.
 */
#include "tests/support/disk_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quelmoth::testing {

namespace fs = std::filesystem;

DiskFolder::DiskFolder() {
  // `mkdtemp` replaces the X's in this very string, so afterwards it holds the real name.
  std::string templ = (fs::temp_directory_path() / "quelmoth-disk-XXXXXX").string();
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + templ);
  path_ = templ;
}

DiskFolder::~DiskFolder() {
  // The overloads taking an error code keep the destructor from throwing.
  std::error_code ignored;
  // Folders a test made read-only must be writable again to be emptied.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) fs::permissions(it->path(), fs::perms::owner_all, ignored);
  fs::remove_all(path_, ignored);
}

std::set<std::string> DiskFolder::names(const std::string& sub) const {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator(sub.empty() ? path_ : path_ / sub))
    out.insert(entry.path().filename().string());
  return out;
}

std::string typed_name(const std::string& ascii_path) {
  // `char` may be signed, which would make bytes from 0x80 up negative; hence the cast.
  for (char c : ascii_path)
    if (static_cast<unsigned char>(c) >= 0x80) throw std::runtime_error("not an ASCII path: " + ascii_path);
  return ascii_path;
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, just like an empty file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quelmoth::testing

#include "platform/windows/windows_file_store.h"

#include <windows.h>

#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "platform/windows/held_file_retry.h"
#include "platform/windows/saved_file_names.h"
#include "save/saved_game_shape.h"

namespace quelmoth {
namespace {

constexpr int kNameAttempts = 100;
constexpr std::size_t kRandomLetters = 12;

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (is_open()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool is_open() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }
  void close() {
    if (is_open()) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

const wchar_t* wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// The path made absolute, its `.` and `..` resolved, in the long form:
// wine's MoveFileExW refuses relative paths, and without Windows 10's
// opt-in a path past MAX_PATH works in this form alone.
std::optional<std::u16string> full_path(const std::u16string& relative) {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetFullPathNameW(wide(relative), static_cast<DWORD>(path.size()), path.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < path.size())
      return long_path_form(std::u16string(reinterpret_cast<const char16_t*>(path.data()), length));
    path.resize(length + 1);
  }
}

std::u16string folder_of(const std::u16string& path) { return path.substr(0, path.find_last_of(u'\\') + 1); }

// Exactly the names a save gives its new file: the search's pattern also
// matches other names, and short 8.3 ones.
bool is_new_file_name(std::u16string_view name) {
  const std::u16string_view prefix = WindowsFileStore::kNewFilePrefix;
  if (!name.starts_with(prefix) || name.size() != prefix.size() + kRandomLetters) return false;
  for (char16_t c : name.substr(prefix.size()))
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
  return true;
}

std::u16string random_letters() {
  constexpr std::u16string_view kAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // rand_s, the system's random source.
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::u16string letters;
  for (std::size_t i = 0; i < kRandomLetters; ++i) letters += kAlphabet[pick(source)];
  return letters;
}

// What a killed save leaves, told from what is open as `file`: a plain
// file on the disk with no other name, no bigger than a saved game, and
// empty (killed before its one write) or a whole saved game in the shape
// the game writes. A player's file that happens to have such a name
// practically never is.
bool left_by_a_save(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info)) return false;
  constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY;
  if ((info.dwFileAttributes & kNotPlain) != 0 || info.nNumberOfLinks != 1 || info.nFileSizeHigh != 0 ||
      info.nFileSizeLow > kLongestSavedGame)
    return false;
  // One byte past the longest save, in case the size was not the whole story.
  char bytes[kLongestSavedGame + 1];
  DWORD got = 0;
  while (got < sizeof bytes) {
    DWORD read = 0;
    if (!ReadFile(file, bytes + got, static_cast<DWORD>(sizeof bytes - got), &read, nullptr)) return false;
    if (read == 0) break;
    got += read;
  }
  return got == 0 || has_saved_game_shape(std::string_view(bytes, got));
}

// Removes what killed saves left in `folder`, and only that. Each file is
// opened sharing nothing: a save in progress holds its new file the same
// way, so that open fails and the file stays; and while the sweep holds
// it, no one can write, rename or replace it, so what is deleted is what
// was looked at, through the same handle. A link is opened as itself.
void remove_leftovers(const std::u16string& folder) {
  WIN32_FIND_DATAW found{};
  const std::u16string pattern = folder + std::u16string(WindowsFileStore::kNewFilePrefix) + u"*";
  HANDLE search = FindFirstFileW(wide(pattern), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::u16string name(reinterpret_cast<const char16_t*>(found.cFileName));
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !is_new_file_name(name)) continue;
    Handle file(CreateFileW(wide(folder + name), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.is_open() || !left_by_a_save(file.get())) continue;
    FILE_DISPOSITION_INFO gone{TRUE};  // its one field: delete on the last close
    SetFileInformationByHandle(file.get(), FileDispositionInfo, &gone, sizeof gone);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

bool write_all(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool is_folder(const std::u16string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Whether the file there is one the save may replace: a file on a disk,
// not a folder, not read-only. Nothing there is fine too. ERROR_SUCCESS
// once that is known, else the error that kept it from being known.
DWORD check_replaceable(const std::u16string& path, bool& replaceable) {
  replaceable = false;
  const DWORD attributes = GetFileAttributesW(wide(path));
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    replaceable = error == ERROR_FILE_NOT_FOUND;
    return replaceable ? ERROR_SUCCESS : error;
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return ERROR_SUCCESS;
  // No access asked for: only what it is.
  Handle old(CreateFileW(wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!old.is_open()) return GetLastError();
  replaceable = GetFileType(old.get()) == FILE_TYPE_DISK;
  return ERROR_SUCCESS;
}

// One try at reading the file at `path` into `file`: ERROR_SUCCESS once
// `file` says what there is, else the error, with `file` not found or
// unreadable.
DWORD read_once(const std::u16string& path, FileRead& file) {
  file = {FileReadStatus::NotFound, {}};
  Handle handle(CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.is_open()) {
    const DWORD error = GetLastError();
    // A folder is refused as access denied, and stays a folder.
    return error == ERROR_ACCESS_DENIED && is_folder(path) ? ERROR_SUCCESS : error;
  }
  if (GetFileType(handle.get()) != FILE_TYPE_DISK) return ERROR_SUCCESS;

  // One byte past the limit tells whether the file goes on; the rest of a
  // long file is never read.
  std::string bytes(kSavedFileLimit + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    DWORD read = 0;
    if (!ReadFile(handle.get(), bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &read, nullptr)) {
      const DWORD error = GetLastError();
      file = {FileReadStatus::Unreadable, {}};
      return error;
    }
    if (read == 0) break;
    got += read;
  }
  file = {FileReadStatus::Read, std::move(bytes)};
  file.goes_on = got > kSavedFileLimit;
  file.bytes.resize(file.goes_on ? kSavedFileLimit : got);
  return ERROR_SUCCESS;
}

// Puts the complete new file in the old one's place in one step.
DWORD put_in_place(const std::u16string& new_path, const std::u16string& target) {
  return MoveFileExW(wide(new_path), wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? ERROR_SUCCESS
             : GetLastError();
}

}  // namespace

FileRead WindowsFileStore::read(std::string_view typed) {
  const std::optional<std::u16string> name = windows_file_path(typed);
  if (!name) return {FileReadStatus::NotFound, {}};
  const std::optional<std::u16string> path = full_path(*name);
  if (!path) return {FileReadStatus::NotFound, {}};
  FileRead file;
  retry_while_held([&] { return read_once(*path, file); });
  return file;
}

bool WindowsFileStore::replace(std::string_view typed, std::string_view bytes) {
  const std::optional<std::u16string> name = windows_file_path(typed);
  if (!name) return false;
  const std::optional<std::u16string> target = full_path(*name);
  if (!target) return false;
  const std::u16string folder = folder_of(*target);
  remove_leftovers(folder);
  bool replaceable = false;
  if (retry_while_held([&] { return check_replaceable(*target, replaceable); }) != ERROR_SUCCESS || !replaceable)
    return false;

  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::u16string new_path = folder + std::u16string(kNewFilePrefix) + random_letters();
    // No sharing at all while it is written: another game's sweep cannot
    // delete it meanwhile.
    Handle file(CreateFileW(wide(new_path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.is_open()) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return false;
    }
    const bool written = write_all(file.get(), bytes) && FlushFileBuffers(file.get());
    file.close();
    // The old file may be held for a moment, and so may the new one: a
    // scanner looks at it as soon as it is closed.
    if (written && retry_while_held([&] { return put_in_place(new_path, *target); }) == ERROR_SUCCESS) return true;
    DeleteFileW(wide(new_path));
    return false;
  }
  return false;
}

}  // namespace quelmoth

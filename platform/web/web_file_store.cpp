#include "platform/web/web_file_store.h"

#include <emscripten.h>

#include <string>

#include "console/cp866.h"

namespace quelmoth {
namespace {

// Copies at most `capacity` bytes of the stored file and returns its whole
// length, or -1 when there is none: a stored file of megabytes costs the
// game no more memory than its first bytes.
EM_JS(int, page_read_saved, (const char* name, char* bytes, int capacity), {
  const stored = Module.page.readSaved(UTF8ToString(name));
  if (stored === null) return -1;
  const copied = Math.min(stored.length, capacity);
  for (let i = 0; i < copied; ++i) HEAPU8[bytes + i] = stored.charCodeAt(i) & 0xFF;
  return stored.length;
});

EM_JS(int, page_replace_saved, (const char* name, const char* bytes, int length), {
  let stored = "";
  for (let i = 0; i < length; ++i) stored += String.fromCharCode(HEAPU8[bytes + i]);
  return Module.page.replaceSaved(UTF8ToString(name), stored) ? 1 : 0;
});

// The storage and the download links show the name as the player typed it:
// code page 866 becomes Unicode.
std::string storage_name(std::string_view typed) { return cp866_to_utf8(typed); }

}  // namespace

FileRead WebFileStore::read(std::string_view name) {
  const std::string key = storage_name(name);
  // One byte past the limit tells whether the file goes on, as in the
  // terminal's store.
  std::string bytes(kSavedFileLimit + 1, '\0');
  const int length = page_read_saved(key.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  if (length < 0) return FileRead{FileReadStatus::NotFound, {}};
  FileRead file{FileReadStatus::Read, std::move(bytes)};
  file.goes_on = static_cast<std::size_t>(length) > kSavedFileLimit;
  file.bytes.resize(file.goes_on ? kSavedFileLimit : static_cast<std::size_t>(length));
  return file;
}

bool WebFileStore::replace(std::string_view name, std::string_view bytes) {
  const std::string key = storage_name(name);
  return page_replace_saved(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 1;
}

}  // namespace quelmoth

#include "platform/web/web_file_store.h"

#include <emscripten.h>

#include <string>

#include "console/cp866.h"

namespace quelmoth {
namespace {

// The stored file's length in bytes, or -1 when there is none. The
// browser's storage holds a few megabytes at most, which bounds it.
EM_JS(int, page_saved_length, (const char* name), {
  const stored = Module.page.readSaved(UTF8ToString(name));
  return stored === null ? -1 : stored.length;
});

EM_JS(void, page_read_saved, (const char* name, char* bytes, int length), {
  const stored = Module.page.readSaved(UTF8ToString(name)) || "";
  for (let i = 0; i < length && i < stored.length; ++i) HEAPU8[bytes + i] = stored.charCodeAt(i) & 0xFF;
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
  const int length = page_saved_length(key.c_str());
  if (length < 0) return FileRead{FileReadStatus::NotFound, {}};
  FileRead file{FileReadStatus::Read, std::string(static_cast<std::size_t>(length), '\0')};
  page_read_saved(key.c_str(), file.bytes.data(), length);
  return file;
}

bool WebFileStore::replace(std::string_view name, std::string_view bytes) {
  const std::string key = storage_name(name);
  return page_replace_saved(key.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 1;
}

}  // namespace quelmoth

/*
 * Loads and stores saved games through the page's script, which converts between bytes in the
 * game's heap and strings of one character per byte.
 */
#include "platform/web/web_saved_files.h"

#include <emscripten.h>

namespace quelmoth {
namespace {

// The script in page_read_saved returns these two as bare numbers, so both places must change
// together.
constexpr int kNotFound = -1;
constexpr int kTooLarge = -2;

// The stored file's length, its first `capacity` bytes into `bytes`.
EM_JS(int, page_read_saved, (const char* name, char* bytes, int capacity), {
  const stored = Module.page.readSaved(UTF8ToString(name));
  if (stored === null) return -1;
  if (stored.length > capacity) return -2;
  for (let i = 0; i < stored.length; ++i) HEAPU8[bytes + i] = stored.charCodeAt(i) & 0xFF;
  return stored.length;
});

// Byte 0x9A is stored as the character U+009A, which reading masks back with 0xFF; the explicit
// length keeps zero bytes.
EM_JS(int, page_replace_saved, (const char* name, const char* bytes, int length), {
  let stored = "";
  for (let i = 0; i < length; ++i) stored += String.fromCharCode(HEAPU8[bytes + i]);
  return Module.page.replaceSaved(UTF8ToString(name), stored) ? 1 : 0;
});

}  // namespace

FileRead WebSavedFiles::read(const std::string& name) {
  FileRead file;
  // The script writes straight into this buffer: a file of exactly kSavedFileLimit bytes fits, one
  // byte more gives kTooLarge.
  file.bytes.resize(kSavedFileLimit);
  const int length = page_read_saved(name.c_str(), file.bytes.data(), static_cast<int>(file.bytes.size()));
  if (length == kNotFound) return FileRead{FileReadStatus::NotFound, {}};
  if (length == kTooLarge) return FileRead{FileReadStatus::Unreadable, {}};
  file.bytes.resize(static_cast<std::size_t>(length));
  file.status = FileReadStatus::Read;
  return file;
}

bool WebSavedFiles::replace(const std::string& name, std::string_view bytes) {
  return page_replace_saved(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) == 1;
}

}  // namespace quelmoth

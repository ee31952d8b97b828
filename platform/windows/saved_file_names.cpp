#include "platform/windows/saved_file_names.h"

#include <array>

#include "console/cp866.h"

namespace quelmoth {
namespace {

// Characters no Windows file or folder name holds; the separators are
// taken apart before.
constexpr std::string_view kForbidden = "<>:\"|?*";

// Names Windows keeps for devices in every folder, also with an extension
// ("nul.txt" is NUL too), in any case. COM0 and LPT0 are no devices on
// most versions, but Windows' documentation reserves them as well.
constexpr std::array<std::string_view, 26> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$",                                  //
    "COM0", "COM1", "COM2", "COM3", "COM4",   "COM5",    "COM6", "COM7", "COM8", "COM9",  //
    "LPT0", "LPT1", "LPT2", "LPT3", "LPT4",   "LPT5",    "LPT6", "LPT7", "LPT8", "LPT9",  //
};

bool is_separator(char c) { return c == '/' || c == '\\'; }

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_device_name(std::string_view part) {
  // The part before the first dot, without the blanks Windows drops at its end.
  std::string_view stem = part.substr(0, part.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (std::string_view device : kDeviceNames) {
    if (device.size() != stem.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < stem.size() && same; ++i) same = ascii_upper(stem[i]) == device[i];
    if (same) return true;
  }
  return false;
}

// One folder's or the file's name, appended to `path` in UTF-16; false
// where Windows would refuse it, change it or take it for a device.
bool append_part(std::string_view part, std::u16string& path) {
  if (part == "." || part == "..") {
    path.append(part.begin(), part.end());
    return true;
  }
  if (part.back() == '.' || part.back() == ' ' || is_device_name(part)) return false;
  for (char c : part) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Control codes show as the PC's glyphs on the screen, but they reach
    // the file system as what they are.
    if (byte < 32 || kForbidden.find(c) != std::string_view::npos) return false;
    // Every code page 866 character is one UTF-16 unit.
    path.push_back(static_cast<char16_t>(cp866_to_unicode(byte)));
  }
  return true;
}

}  // namespace

std::optional<std::u16string> windows_file_path(std::string_view typed) {
  if (typed.empty() || is_separator(typed.back())) return std::nullopt;
  if (typed.size() >= 2 && is_separator(typed[0]) && is_separator(typed[1])) return std::nullopt;
  std::u16string path;
  if (is_separator(typed.front())) path = u"\\";
  std::size_t at = 0;
  while (at < typed.size()) {
    std::size_t end = at;
    while (end < typed.size() && !is_separator(typed[end])) ++end;
    const std::string_view part = typed.substr(at, end - at);
    at = end + 1;
    if (part.empty()) continue;
    if (!path.empty() && path.back() != u'\\') path.push_back(u'\\');
    if (!append_part(part, path)) return std::nullopt;
    if (at > typed.size() && (part == "." || part == "..")) return std::nullopt;  // a folder, no file
  }
  return path;
}

std::u16string long_path_form(const std::u16string& full) {
  if (full.starts_with(u"\\\\?\\")) return full;
  if (full.starts_with(u"\\\\")) return u"\\\\?\\UNC\\" + full.substr(2);
  return u"\\\\?\\" + full;
}

}  // namespace quelmoth

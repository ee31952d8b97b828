#include "platform/windows/saved_file_names.h"

#include <array>

#include "console/cp866.h"

namespace quelmoth {
namespace {

// Characters no Windows file name holds.
constexpr std::string_view kForbidden = "<>:\"/\\|?*";

// Names Windows keeps for devices in every folder, also with an extension
// ("nul.txt" is NUL too), in any case. COM0 and LPT0 are no devices on
// most versions, but Windows' documentation reserves them as well.
constexpr std::array<std::string_view, 26> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$",                                  //
    "COM0", "COM1", "COM2", "COM3", "COM4",   "COM5",    "COM6", "COM7", "COM8", "COM9",  //
    "LPT0", "LPT1", "LPT2", "LPT3", "LPT4",   "LPT5",    "LPT6", "LPT7", "LPT8", "LPT9",  //
};

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_device_name(std::string_view typed) {
  // The part before the first dot, without the blanks Windows drops at its end.
  std::string_view stem = typed.substr(0, typed.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  for (std::string_view device : kDeviceNames) {
    if (device.size() != stem.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < stem.size() && same; ++i) same = ascii_upper(stem[i]) == device[i];
    if (same) return true;
  }
  return false;
}

}  // namespace

std::optional<std::u16string> windows_file_name(std::string_view typed) {
  if (typed.empty() || typed.back() == '.' || typed.back() == ' ') return std::nullopt;
  std::u16string name;
  for (char c : typed) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Control codes show as the PC's glyphs on the screen, but they reach
    // the file system as what they are.
    if (byte < 32 || kForbidden.find(c) != std::string_view::npos) return std::nullopt;
    // Every code page 866 character is one UTF-16 unit.
    name.push_back(static_cast<char16_t>(cp866_to_unicode(byte)));
  }
  if (is_device_name(typed)) return std::nullopt;
  return name;
}

}  // namespace quelmoth

#pragma once
// Which names typed at the file-name prompt the Windows store uses as file
// names. A name that Windows would take for a device (CON, NUL, COM1,
// PRN...) or change on the way (a trailing dot or blank is dropped, a
// colon names a stream, a slash a folder) is refused before anything is
// opened: loading it says "File not found!" and saving it saves nothing.

#include <optional>
#include <string>
#include <string_view>

namespace quelmoth {

// The typed name (code page 866) as a Windows file name in the current
// folder, in UTF-16; nothing when it is refused: empty, a device's name
// (with or without an extension), or with a character of <>:"/\|?* or a
// control character, or ending in a dot or a blank.
std::optional<std::u16string> windows_file_name(std::string_view typed);

}  // namespace quelmoth

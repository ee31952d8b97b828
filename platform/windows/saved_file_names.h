#pragma once
// Which names typed at the file-name prompt the Windows store uses as
// paths. `/` and `\` both separate folders, as Windows takes them, so
// `sub/x` and `sub\x` save into the folder sub. A part that Windows would
// take for a device (CON, NUL, COM1, PRN...) or change on the way (a
// trailing dot or blank is dropped, a colon names a stream or a drive) is
// refused, in every part, before anything is opened: loading it says
// "File not found!" and saving it saves nothing.

#include <optional>
#include <string>
#include <string_view>

namespace quelmoth {

// The typed name (code page 866) as a Windows path in UTF-16 with `\`
// between its parts: relative to the current folder, or to the root of
// its drive when it starts with a separator. A doubled separator counts
// once; `.` and `..` are left for the full path to resolve. Nothing when
// it is refused: empty, naming no file (ending in a separator, `.` or
// `..`), starting with two separators (another computer's share or
// Windows' device paths), or with a part that is a device's name (with or
// without an extension), holds a character of <>:"|?* or a control
// character, or ends in a dot or a blank.
std::optional<std::u16string> windows_file_path(std::string_view typed);

// The `\\?\` form of a full path, which lets it run past MAX_PATH (260
// characters) — the new file of a save adds 22 to its folder's path.
// `\\?\` also turns off Windows' parsing of the path, so `full` must
// already be absolute and normalised (as GetFullPathNameW makes it): no
// `/`, `.` or `..` left. A share's path \\server\share\... becomes
// \\?\UNC\server\share\...; one in the long form already stays.
std::u16string long_path_form(const std::u16string& full);

}  // namespace quelmoth

#pragma once
// Typed names (code page 866) as file names in the locale's charset, the
// one in which `ls` and every other program on the terminal show them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quelmoth {

// A typed name's bytes on the file system, or nothing for a name that the
// charset cannot hold: such a name is no file, never one under a name the
// player did not type.
using FileNameEncoder = std::function<std::optional<std::string>(std::string_view cp866_name)>;

// For `charset` by iconv's name; UTF-8, and a charset iconv does not know,
// get UTF-8, as the glyphs do.
FileNameEncoder file_names_in(const std::string& charset);

}  // namespace quelmoth

#pragma once
// The charset the terminal speaks. A Linux program learns it from the
// locale (LC_ALL, LC_CTYPE or LANG), as every other program on the
// terminal does.

#include <string>
#include <string_view>

namespace quelmoth {

inline constexpr std::string_view kUtf8 = "UTF-8";

// Takes LC_CTYPE from the environment and names its charset by the rule
// of terminal_charset(). It sets the process's locale: call it before any
// thread starts.
std::string terminal_charset_from_locale();

// The charset for a CODESET name as nl_langinfo() gives it. A locale that
// names no charset of its own (C and POSIX say ANSI_X3.4-1968) counts as
// UTF-8: that is what today's terminals speak when nobody set a locale.
std::string terminal_charset(std::string_view codeset);

bool is_utf8(std::string_view charset);

}  // namespace quelmoth

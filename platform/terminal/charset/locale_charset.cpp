#include "platform/terminal/charset/locale_charset.h"

#include <clocale>
#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace quelmoth {
namespace {

// Upper case without '-' or '_', so "utf8", "UTF-8" and "Utf_8" are one name.
std::string folded(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '-' && c != '_') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The names glibc and others give plain 7-bit ASCII.
constexpr std::array<std::string_view, 4> kAsciiNames = {"ANSIX3.41968", "ASCII", "USASCII", "646"};

}  // namespace

std::string terminal_charset_from_locale() {
  // Only the character type: numbers, messages and sorting stay as C. A
  // locale the system lacks leaves C's, whose ASCII reads as UTF-8 below.
  // The terminal session calls this as it starts, before the game starts a
  // thread, so no other thread can see the locale change.
  (void)std::setlocale(LC_CTYPE, "");  // NOLINT(concurrency-mt-unsafe): no other thread yet
  return terminal_charset(nl_langinfo(CODESET));
}

std::string terminal_charset(std::string_view codeset) {
  const std::string name = folded(codeset);
  if (name.empty() || std::find(kAsciiNames.begin(), kAsciiNames.end(), name) != kAsciiNames.end())
    return std::string(kUtf8);
  if (is_utf8(codeset)) return std::string(kUtf8);
  return std::string(codeset);
}

bool is_utf8(std::string_view charset) { return folded(charset) == "UTF8"; }

}  // namespace quelmoth

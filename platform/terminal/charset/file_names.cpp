/*
 * Names go from code page 866 to UTF-8 and on to `charset`, or stay UTF-8 when iconv cannot
 * convert to it.
 */
#include "platform/terminal/charset/file_names.h"

#include <memory>

#include "console/cp866.h"
#include "platform/terminal/charset/charset_converter.h"
#include "platform/terminal/charset/locale_charset.h"

namespace quelmoth {

FileNameEncoder file_names_in(const std::string& charset) {
  auto utf8 = [](std::string_view name) { return std::optional<std::string>(cp866_to_utf8(name)); };
  if (is_utf8(charset)) return utf8;
  // CharsetConverter cannot be copied, so copies of the returned encoder share this one.
  auto converter = std::make_shared<CharsetConverter>(charset, kUtf8);
  if (!converter->valid()) return utf8;
  return [converter](std::string_view name) { return converter->convert_whole(cp866_to_utf8(name)); };
}

}  // namespace quelmoth

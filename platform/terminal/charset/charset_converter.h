#pragma once
// Text from one charset to another through iconv, for a terminal whose
// locale speaks something other than UTF-8.

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace quelmoth {

class CharsetConverter {
 public:
  // Charsets by iconv's names. valid() is false when iconv knows either not.
  CharsetConverter(std::string_view to, std::string_view from);
  ~CharsetConverter();
  CharsetConverter(const CharsetConverter&) = delete;
  CharsetConverter& operator=(const CharsetConverter&) = delete;

  bool valid() const;

  // One whole piece of text, or nothing when any of it is invalid or has
  // no form in the target charset.
  std::optional<std::string> convert_whole(std::string_view text);

  // A stream that arrives in pieces (terminal input): what can be
  // converted is, a character cut off at the end of `piece` waits for the
  // next piece, and bytes that are no character are dropped.
  std::string convert_stream(std::string_view piece);

 private:
  iconv_t cd_;
  std::string held_;  // the start of a character cut off between pieces
};

}  // namespace quelmoth

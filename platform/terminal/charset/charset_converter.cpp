#include "platform/terminal/charset/charset_converter.h"

#include <cerrno>

namespace quelmoth {
namespace {

// iconv_open's value for failure, as iconv's interface defines it.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr): iconv's own

// No character of any charset iconv knows is longer.
constexpr std::size_t kMaxHeldBytes = 8;

}  // namespace

CharsetConverter::CharsetConverter(std::string_view to, std::string_view from)
    : cd_(iconv_open(std::string(to).c_str(), std::string(from).c_str())) {}

CharsetConverter::~CharsetConverter() {
  if (valid()) iconv_close(cd_);
}

bool CharsetConverter::valid() const { return cd_ != kNoConverter; }

std::optional<std::string> CharsetConverter::convert_whole(std::string_view text) {
  if (!valid()) return std::nullopt;
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // from the initial shift state
  std::string out(text.size() * 4 + 16, '\0');
  char* in_ptr = const_cast<char*>(text.data());  // iconv's interface; it does not write there
  std::size_t in_left = text.size();
  char* out_ptr = out.data();
  std::size_t out_left = out.size();
  if (iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) return std::nullopt;
  // A stateful charset's return to its initial state belongs to the text.
  if (iconv(cd_, nullptr, nullptr, &out_ptr, &out_left) == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

std::string CharsetConverter::convert_stream(std::string_view piece) {
  if (!valid()) return {};
  std::string in = held_;
  in.append(piece);
  held_.clear();
  std::string out;
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  while (in_left > 0) {
    char buffer[256];
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    std::size_t r = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
    out.append(buffer, sizeof buffer - out_left);
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    if (errno == EINVAL && in_left <= kMaxHeldBytes) {
      held_.assign(in_ptr, in_left);
      break;
    }
    // EILSEQ (or an impossibly long cut-off): this byte starts no character.
    ++in_ptr;
    --in_left;
  }
  return out;
}

}  // namespace quelmoth

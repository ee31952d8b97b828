#pragma once
// Text in code page 866, the only text the console writes. The game's texts
// stand in the source as UTF-8 and the compiler turns them into code page
// 866: "Дата:"_cp866. A plain literal does not convert, so UTF-8 bytes
// cannot reach the screen by mistake (they would show as ╨Ф╨░╤В╨░:).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/cp866.h"

namespace quelmoth {

namespace cp866_detail {

// A string literal as a template argument, with its closing NUL.
template <std::size_t N>
struct Utf8Literal {
  char utf8[N]{};
  consteval Utf8Literal(const char (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i) utf8[i] = literal[i];
  }
};

// Never defined: reaching one while the compiler converts a literal stops
// the build with its name in the message. The helpers below are constexpr
// and run only for kEncoded, whose constant initialisation forces them to
// run while compiling.
void invalid_utf8_in_literal();
void character_not_in_code_page_866();

// How many bytes follow a character's first byte; -1 for no first byte.
constexpr int continuation_count(unsigned char lead) {
  if (lead < 0x80) return 0;
  if ((lead >> 5) == 0x06) return 1;
  if ((lead >> 4) == 0x0E) return 2;
  if ((lead >> 3) == 0x1E) return 3;
  return -1;
}

// The character starting at `i`, with `i` moved past it.
constexpr char32_t next_character(const char* utf8, std::size_t size, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i++]);
  const int extra = continuation_count(lead);
  if (extra < 0) invalid_utf8_in_literal();
  char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= size || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) invalid_utf8_in_literal();
    ch = (ch << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
  }
  return ch;
}

template <std::size_t N>
constexpr std::size_t character_count(const Utf8Literal<N>& literal) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < N - 1; ++count) next_character(literal.utf8, N - 1, i);
  return count;
}

template <std::size_t Count, std::size_t N>
constexpr std::array<char, Count> encode(const Utf8Literal<N>& literal) {
  std::array<char, Count> bytes{};
  std::size_t i = 0;
  for (char& byte : bytes) {
    const std::optional<std::uint8_t> code = unicode_to_cp866(next_character(literal.utf8, N - 1, i));
    if (!code) character_not_in_code_page_866();
    byte = static_cast<char>(*code);
  }
  return bytes;
}

// One static array of code page 866 bytes per distinct literal. Being
// constexpr, it is initialised while compiling; the check for dynamic
// initialisers does not see that in a variable template.
template <Utf8Literal S>
inline constexpr std::array<char, character_count(S)> kEncoded =  // NOLINT(bugprone-dynamic-static-initializers)
    encode<character_count(S)>(S);

// Every code once, so that a single code is a text too.
inline constexpr std::array<char, 256> kEveryCode = [] {
  std::array<char, 256> codes{};
  for (std::size_t c = 0; c < 256; ++c) codes[c] = static_cast<char>(c);
  return codes;
}();

}  // namespace cp866_detail

// A view of code page 866 bytes, like std::string_view; a literal's bytes
// are static, so its text may be kept in constant tables.
class Cp866Text {
 public:
  constexpr Cp866Text() = default;

  // The one-character text of a code: the intro's rain.
  static constexpr Cp866Text of_code(std::uint8_t code) { return {&cp866_detail::kEveryCode[code], 1}; }
  // Bytes that are code page 866 already and come from no literal: a
  // number's digits, a test's byte stream, or what a fuzzer writes.
  static constexpr Cp866Text from_bytes(std::string_view cp866_bytes) {
    return {cp866_bytes.data(), cp866_bytes.size()};
  }

  constexpr std::string_view bytes() const { return {data_, size_}; }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }

  friend constexpr bool operator==(Cp866Text a, Cp866Text b) { return a.bytes() == b.bytes(); }

 private:
  template <cp866_detail::Utf8Literal S>
  friend consteval Cp866Text operator""_cp866() noexcept;

  // Two arguments, so that nothing converts to a text by itself.
  constexpr Cp866Text(const char* data, std::size_t size) noexcept : data_(data), size_(size) {}

  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

// "Деньги:"_cp866: the text in code page 866, converted by the compiler. A
// character that code page 866 lacks, or bad UTF-8, fails the build; at run
// time nothing is left to fail, so a table of texts cannot throw as the
// program starts.
template <cp866_detail::Utf8Literal S>
consteval Cp866Text operator""_cp866() noexcept {
  const auto& bytes = cp866_detail::kEncoded<S>;
  return Cp866Text(bytes.data(), bytes.size());
}

}  // namespace quelmoth

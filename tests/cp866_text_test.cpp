// Code page 866 text: literals turned into code page 866 by the compiler,
// the one table read both ways, and a console that takes nothing else.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "console/cp866.h"
#include "console/cp866_text.h"

namespace quelmoth::testing {
namespace {

// What write_text accepts, decided by the compiler. The UTF-8 literal is
// the mistake this type is for: it would show as ╨Ф╨░╤В╨░:.
template <class T>
concept Writable = requires(Console& c, T&& text) { c.write_text(std::forward<T>(text)); };
static_assert(Writable<Cp866Text>);
static_assert(!Writable<const char (&)[10]>, "\"Дата:\" is UTF-8, not code page 866");
static_assert(!Writable<const char*>);
static_assert(!Writable<std::string_view>);
static_assert(!Writable<const std::string&>);
static_assert(!Writable<char>);

// Converted while compiling, so a literal can stand in a constant table.
constexpr std::array<Cp866Text, 2> kConstantTable = {"Дата:"_cp866, "(ESC)"_cp866};
static_assert(kConstantTable[0].bytes() == "\x84\xA0\xE2\xA0:");
static_assert(kConstantTable[1].bytes() == "(ESC)");

struct LiteralCase {
  Cp866Text text;
  std::string_view codes;  // from the PC's code chart
};

TEST(Cp866Literal, IsTheCodesOfThePcChart) {
  const LiteralCase cases[] = {
      {"File not saved!"_cp866, "File not saved!"},  // ASCII stays as it is
      {"АЯая"_cp866, "\x80\x9F\xA0\xEF"},               // the ends of the alphabet
      {"пр"_cp866, "\xAF\xE0"},                         // the gap of the box drawing between them
      {"Ёё"_cp866, "\xF0\xF1"},                         // outside the alphabet's run
      {"№°√"_cp866, "\xFC\xF8\xFB"},                    // signs
      {"─│┼█░"_cp866, "\xC4\xB3\xC5\xDB\xB0"},          // box drawing and shades
      {"\u00A0"_cp866, "\xFF"},                         // the no-break space is the last code
      {""_cp866, ""},
  };
  for (const LiteralCase& c : cases) {
    SCOPED_TRACE(cp866_to_utf8(c.codes));
    EXPECT_EQ(c.text.bytes(), c.codes);
    EXPECT_EQ(c.text.size(), c.codes.size());
  }
}

TEST(Cp866Text, OneCodeIsATextOfOneByte) {
  for (int code = 0; code < 256; ++code) {
    const Cp866Text one = Cp866Text::of_code(static_cast<std::uint8_t>(code));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(static_cast<std::uint8_t>(one.bytes()[0]), code);
  }
}

TEST(Cp866Table, EveryCodeOfTheUpperHalfIsFoundFromItsCharacter) {
  for (int code = 0x80; code < 256; ++code) {
    const char32_t ch = cp866_to_unicode(static_cast<std::uint8_t>(code));
    EXPECT_EQ(unicode_to_cp866(ch), code) << "U+" << std::hex << static_cast<std::uint32_t>(ch);
  }
}

TEST(Cp866Table, TheLowerHalfIsAsciiWithTheControlCodesAsControls) {
  for (char32_t ch = 0; ch < 0x80; ++ch) EXPECT_EQ(unicode_to_cp866(ch), ch);
  EXPECT_EQ(unicode_to_cp866(U'\u263A'), std::nullopt) << "the glyph of 01h is not typed as 01h";
  EXPECT_EQ(unicode_to_cp866(U'\u2302'), std::nullopt) << "nor the house of 7Fh";
}

TEST(Cp866Table, CharactersItLacksHaveNoCode) {
  for (char32_t ch : {U'\u20AC', U'\u0100', U'\u040F', U'\u2581', U'\uFFFD', U'\U0001F600'})
    EXPECT_EQ(unicode_to_cp866(ch), std::nullopt) << "U+" << std::hex << static_cast<std::uint32_t>(ch);
}

}  // namespace
}  // namespace quelmoth::testing

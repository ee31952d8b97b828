// The terminal's charset: which one the locale names, the bytes each PC
// glyph becomes in it, typed text from it, and typed names as file names
// in it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/cp866.h"
#include "console/cp866_text.h"
#include "platform/terminal/charset/charset_converter.h"
#include "platform/terminal/charset/file_names.h"
#include "platform/terminal/charset/glyph_table.h"
#include "platform/terminal/charset/locale_charset.h"
#include "platform/terminal/charset/plain_substitutes.h"

namespace quelmoth {
namespace {

TEST(TerminalCharset, UnsetOrPlainAsciiLocalesMeanUtf8) {
  struct Case {
    const char* codeset;
    const char* charset;
  };
  // ANSI_X3.4-1968 is glibc's name for ASCII, reported in the C locale. The single-byte charsets
  // come back as they were spelled, while utf8 becomes UTF-8.
  const Case cases[] = {
      {"UTF-8", "UTF-8"},           {"utf8", "UTF-8"},          {"ANSI_X3.4-1968", "UTF-8"},
      {"", "UTF-8"},                {"ASCII", "UTF-8"},         {"KOI8-R", "KOI8-R"},
      {"CP1251", "CP1251"},         {"ISO-8859-5", "ISO-8859-5"}, {"IBM866", "IBM866"},
  };
  for (const Case& c : cases) EXPECT_EQ(terminal_charset(c.codeset), c.charset) << c.codeset;
}

// ISO-8859-1 has no Cyrillic, so there the letters too must come from substitutes.
const char* const kSingleByteCharsets[] = {"KOI8-R", "CP866", "CP1251", "ISO-8859-5", "ISO-8859-1"};

TEST(GlyphTable, EveryGlyphIsOnePrintableByteInASingleByteCharset) {
  for (const char* charset : kSingleByteCharsets) {
    SCOPED_TRACE(charset);
    GlyphTable table = glyph_table_for(charset);
    for (int code = 0; code < 256; ++code) {
      // A wrong size ends the test here, because the next line takes the first byte as the whole
      // glyph.
      ASSERT_EQ(table[code].size(), 1u) << "code " << code;
      auto byte = static_cast<unsigned char>(table[code][0]);
      // Bytes below 0x20 and DEL draw nothing. 0x80 to 0x9F are accepted, since KOI8-R and CP866
      // have glyphs there: 0x80 is ─ in one and А in the other.
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "code " << code << " gives control byte " << int(byte);
    }
  }
}

TEST(GlyphTable, EachCharsetGetsItsOwnBytesOrAPlainSubstitute) {
  struct Case {
    std::uint8_t code;  // code page 866
    const char* koi8r;
    const char* cp866;
    const char* cp1251;
    const char* iso8859_5;
    const char* latin1;
  };
  // An ASCII character expected for a glyph beyond ASCII is its substitute. For example, ° is 9C
  // in KOI8-R and B0 in ISO-8859-1, but ISO-8859-5 lacks it and gets o.
  const Case cases[] = {
      {0x80, "\xE1", "\x80", "\xC0", "\xB0", "A"},   // А
      {0x8F, "\xF0", "\x8F", "\xCF", "\xBF", "P"},   // П
      {0xA6, "\xD6", "\xA6", "\xE6", "\xD6", "z"},   // ж
      {0xEF, "\xD1", "\xEF", "\xFF", "\xEF", "a"},   // я
      {0xF0, "\xB3", "\xF0", "\xA8", "\xA1", "E"},   // Ё
      {0xF1, "\xA3", "\xF1", "\xB8", "\xF1", "e"},   // ё
      {0xCD, "\xA0", "\xCD", "=", "=", "="},         // ═
      {0xC4, "\x80", "\xC4", "-", "-", "-"},         // ─
      {0xDA, "\x82", "\xDA", "+", "+", "+"},         // ┌
      {0xB0, "\x90", "\xB0", ":", ":", ":"},         // ░
      {0xDB, "\x8D", "\xDB", "#", "#", "#"},         // █
      {0x01, "o", "o", "o", "o", "o"},               // ☺
      {0x18, "^", "^", "^", "^", "^"},               // ↑
      {0x7F, "^", "^", "^", "^", "^"},               // ⌂: iconv's CP866 has DEL there
      {0xF8, "\x9C", "\xF8", "\xB0", "o", "\xB0"},   // °
      {0xFF, "\x9A", "\xFF", "\xA0", "\xA0", "\xA0"},  // no-break space
      {'A', "A", "A", "A", "A", "A"},
      {' ', " ", " ", " ", " ", " "},
      {0x00, " ", " ", " ", " ", " "},
  };
  const GlyphTable koi8r = glyph_table_for("KOI8-R");
  const GlyphTable cp866 = glyph_table_for("CP866");
  const GlyphTable cp1251 = glyph_table_for("CP1251");
  const GlyphTable iso8859_5 = glyph_table_for("ISO-8859-5");
  const GlyphTable latin1 = glyph_table_for("ISO-8859-1");
  for (const Case& c : cases) {
    // The trace shows the glyph itself, as a bare uint8_t would print as a raw character.
    SCOPED_TRACE(cp866_glyph_utf8(c.code));
    EXPECT_EQ(koi8r[c.code], c.koi8r);
    EXPECT_EQ(cp866[c.code], c.cp866);
    EXPECT_EQ(cp1251[c.code], c.cp1251);
    EXPECT_EQ(iso8859_5[c.code], c.iso8859_5);
    EXPECT_EQ(latin1[c.code], c.latin1);
  }
}

// A charset name that is not known falls back to the UTF-8 table, not to plain substitutes.
// Entries here may be several bytes long.
TEST(GlyphTable, Utf8AndUnknownCharsetsGetTheUtf8Glyphs) {
  for (const char* charset : {"UTF-8", "utf8", "NO-SUCH-CHARSET"}) {
    SCOPED_TRACE(charset);
    GlyphTable table = glyph_table_for(charset);
    for (int code = 0; code < 256; ++code)
      ASSERT_EQ(table[code], cp866_glyph_utf8(static_cast<std::uint8_t>(code))) << "code " << code;
  }
}

// Every glyph of the PC beyond ASCII has a look-alike, so no charset ever
// shows a '?' where a plainer character would do.
TEST(PlainSubstitutes, CoverEveryPcGlyphBeyondAscii) {
  for (int code = 0; code < 256; ++code) {
    char32_t glyph = cp866_to_unicode(static_cast<std::uint8_t>(code));
    // The Unicode value decides, not the code: 0x01 is ☺, U+263A, so it is checked although its
    // code is below 0x80.
    if (glyph < 0x80) continue;
    char plain = plain_substitute(glyph);
    EXPECT_NE(plain, '?') << "code " << code << " " << cp866_glyph_utf8(static_cast<std::uint8_t>(code));
    // Where char is signed, a byte from 0x80 up is negative and fails the lower bound; where it is
    // unsigned, it fails the upper one.
    EXPECT_TRUE(plain >= 0x20 && plain < 0x7F) << "code " << code;
  }
  // A character outside the PC's set does give '?', which shows that the check in the loop can
  // fail.
  EXPECT_EQ(plain_substitute(U'\u4E00'), '?');
}

// The typed name "Игра-1" and one with a box-drawing line, as file names.
TEST(FileNames, ATypedNameIsItsCharsetsBytesOrNoName) {
  const std::string game = std::string("Игра-1"_cp866.bytes());
  // Typed names are code page 866 bytes: this one is three bytes, 61 C4 62, where its UTF-8 form
  // takes five.
  const std::string line = std::string("a─b"_cp866.bytes());
  struct Case {
    const char* charset;
    // nullopt means the charset cannot spell the name. No look-alike is put in, as a-b would be a
    // different name from a─b.
    std::optional<std::string> game, line;
  };
  // The KOI8-R literal is split after \x80 because a hex escape takes in the hex digits that
  // follow it, and b is one.
  const Case cases[] = {
      {"UTF-8", "Игра-1", "a─b"},
      {"KOI8-R", "\xe9\xc7\xd2\xc1-1", "a\x80" "b"},
      {"IBM866", game, line},  // the typed bytes themselves
      {"CP1251", "\xc8\xe3\xf0\xe0-1", std::nullopt},  // CP1251 has no box drawing
      {"ISO-8859-1", std::nullopt, std::nullopt},
      {"no-such-charset", "Игра-1", "a─b"},  // as the glyphs: UTF-8
  };
  for (const Case& c : cases) {
    FileNameEncoder names = file_names_in(c.charset);
    EXPECT_EQ(names(game), c.game) << c.charset;
    EXPECT_EQ(names(line), c.line) << c.charset;
    // Holds even for ISO-8859-1, which refuses both other names.
    EXPECT_EQ(names("SAVE.1"), std::optional<std::string>("SAVE.1")) << c.charset << ": ASCII stays ASCII";
  }
}

TEST(CharsetConverter, TypedBytesBecomeUtf8AndSequencesPassUnchanged) {
  // The target charset comes first and the source second, as in iconv_open.
  CharsetConverter from_koi8r("UTF-8", "KOI8-R");
  ASSERT_TRUE(from_koi8r.valid());
  EXPECT_EQ(from_koi8r.convert_stream("1\xD6\xB3"), "1жЁ");
  // Arrow keys, Enter and DEL arrive as ASCII bytes, which mean the same in KOI8-R and UTF-8.
  EXPECT_EQ(from_koi8r.convert_stream("\x1b[A\x1b[1;5C\r\x7f"), "\x1b[A\x1b[1;5C\r\x7f");
  CharsetConverter from_cp1251("UTF-8", "CP1251");
  EXPECT_EQ(from_cp1251.convert_stream("\xC0\xFF"), "Ая");
}

TEST(CharsetConverter, ACharacterCutBetweenReadsWaitsForItsEnd) {
  // A charset of several bytes per character: EUC-JP's あ is A4 A2.
  CharsetConverter from_euc("UTF-8", "EUC-JP");
  ASSERT_TRUE(from_euc.valid());
  // A4 only begins a character, so the converter holds it back and returns the a alone. The next
  // call must use the same converter, where A2 completes あ before b follows.
  EXPECT_EQ(from_euc.convert_stream("a\xA4"), "a");
  EXPECT_EQ(from_euc.convert_stream("\xA2" "b"), "\u3042b");
  // A byte that starts no character is dropped; what follows still counts.
  EXPECT_EQ(from_euc.convert_stream("\xFF" "c"), "c");
}

TEST(CharsetConverter, WholeTextFailsWhereTheCharsetLacksACharacter) {
  CharsetConverter to_koi8r("KOI8-R", "UTF-8");
  // Each Cyrillic letter shrinks from two bytes to one, so nine bytes of UTF-8 become five.
  EXPECT_EQ(to_koi8r.convert_whole("Дата:"), "\xE4\xC1\xD4\xC1:");
  // One character without a counterpart makes the whole result nullopt, whereas the KOI8-R glyph
  // table shows o for the same ☺.
  EXPECT_EQ(to_koi8r.convert_whole("\u263A"), std::nullopt);
  // An unknown charset is reported through valid(), so callers can ask before converting.
  EXPECT_FALSE(CharsetConverter("NO-SUCH-CHARSET", "UTF-8").valid());
}

}  // namespace
}  // namespace quelmoth

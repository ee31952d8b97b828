#include "tests/fuzz/typed_charset_check.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/cp866.h"
#include "platform/terminal/charset/charset_converter.h"
#include "platform/terminal/input/key_decoder.h"
#include "tests/fuzz/property.h"

namespace quelmoth::fuzzing {
namespace {

enum class Charset : std::uint8_t { Koi8r, Cp1251, Utf8 };
constexpr std::array<const char*, 3> kIconvNames = {"KOI8-R", "CP1251", "UTF-8"};

// The Cyrillic letters of each single-byte charset, written out from the
// charsets' tables rather than asked of iconv, which the road itself uses.
constexpr std::u32string_view kKoi8rFromC0 =
    U"юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";
constexpr std::u32string_view kCp1251FromC0 =
    U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";

std::optional<char32_t> letter_of(Charset charset, std::uint8_t byte) {
  if (charset == Charset::Koi8r) {
    if (byte == 0xA3) return U'ё';
    if (byte == 0xB3) return U'Ё';
    if (byte >= 0xC0) return kKoi8rFromC0[byte - 0xC0];
  } else {
    if (byte == 0xB8) return U'ё';
    if (byte == 0xA8) return U'Ё';
    if (byte >= 0xC0) return kCp1251FromC0[byte - 0xC0];
  }
  return std::nullopt;
}

bool is_cyrillic_letter(char32_t c) { return (c >= U'А' && c <= U'я') || c == U'ё' || c == U'Ё'; }

struct Utf8Character {
  char32_t value;
  std::size_t first, last;  // its bytes' offsets
};

// The characters of whole, well-formed UTF-8 (shortest forms, no
// surrogates); nullopt for anything else.
std::optional<std::vector<Utf8Character>> utf8_characters(std::string_view bytes) {
  std::vector<Utf8Character> out;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    const std::size_t length = lead < 0x80          ? 1
                               : (lead >> 5) == 6  ? 2
                               : (lead >> 4) == 14 ? 3
                               : (lead >> 3) == 30 ? 4
                                                   : 0;
    if (length == 0 || at + length > bytes.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<std::uint8_t>(bytes[at + i]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> kShortest = {0, 0, 0x80, 0x800, 0x10000};
    if ((length > 1 && c < kShortest[length]) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out.push_back({c, at, at + length - 1});
    at += length;
  }
  return out;
}

// The road of typed bytes: the converter (none on a UTF-8 terminal), then the decoder.
class TypedRoad {
 public:
  explicit TypedRoad(Charset charset) {
    if (charset != Charset::Utf8)
      converter_ = std::make_unique<CharsetConverter>("UTF-8", kIconvNames[static_cast<int>(charset)]);
  }
  bool valid() const { return !converter_ || converter_->valid(); }

  void feed(std::string_view piece, std::uint64_t now) {
    std::string utf8 = converter_ ? converter_->convert_stream(piece) : std::string(piece);
    if (converter_) require(utf8_characters(utf8).has_value(), "the converter handed on a broken UTF-8 character");
    converted += utf8;
    decoder_.feed(utf8, now);
    take_keys();
  }
  void elapsed(std::uint64_t now) {
    decoder_.elapsed(now);
    take_keys();
  }

  std::string converted;
  std::vector<KeyPress> keys;

 private:
  void take_keys() {
    while (std::optional<KeyPress> key = decoder_.take_key()) keys.push_back(*key);
  }
  std::unique_ptr<CharsetConverter> converter_;
  KeyDecoder decoder_;
};

// The codes of the Cyrillic letters among the keys.
std::vector<std::uint8_t> letters_among(const std::vector<KeyPress>& keys) {
  std::vector<std::uint8_t> out;
  for (const KeyPress& key : keys)
    if (key.code != 0 && is_cyrillic_letter(cp866_to_unicode(key.code))) out.push_back(key.code);
  return out;
}

}  // namespace

// Input format: a byte whose value modulo 3 picks the charset, then pieces
// as the key decoder's target has them: a header byte whose high four bits
// are a silence (0, 1, 20 or 200 ms, by the top two) and whose low four
// bits count the bytes that follow.
void check_typed_charset(std::string_view input) {
  if (input.empty()) return;
  const auto charset = static_cast<Charset>(static_cast<std::uint8_t>(input.front()) % 3);
  input.remove_prefix(1);
  TypedRoad pieces(charset), bytewise(charset);
  if (!pieces.valid()) return;  // an iconv without the charset: nothing to check
  constexpr std::array<std::uint64_t, 4> kSilencesMs = {0, 1, 20, 200};
  std::string typed;
  std::vector<std::uint64_t> arrived;  // each typed byte's time
  std::uint64_t now = 1'000'000;
  while (!input.empty()) {
    const auto header = static_cast<std::uint8_t>(input.front());
    input.remove_prefix(1);
    now += kSilencesMs[header >> 6];
    const std::string_view piece = input.substr(0, header & 0x0F);
    input.remove_prefix(piece.size());
    typed += piece;
    arrived.insert(arrived.end(), piece.size(), now);
    if (piece.empty()) {
      pieces.elapsed(now);
      bytewise.elapsed(now);
      continue;
    }
    pieces.feed(piece, now);
    for (char byte : piece) bytewise.feed(std::string_view(&byte, 1), now);
    require(pieces.converted == bytewise.converted, "bytes converted one at a time gave other text than in pieces");
    require(pieces.keys == bytewise.keys, "bytes typed one at a time gave other keys than in pieces");
  }
  now += KeyDecoder::kEscTimeoutMs + 1;
  pieces.elapsed(now);
  bytewise.elapsed(now);
  require(pieces.keys == bytewise.keys, "bytes typed one at a time gave other keys than in pieces");

  // Without an Esc, which makes Alt combinations and sequences of what
  // follows, every typed Cyrillic letter is a key of its own.
  if (typed.find('\x1B') != std::string::npos) return;
  std::vector<std::uint8_t> expected;
  if (charset == Charset::Utf8) {
    const auto characters = utf8_characters(typed);
    if (!characters) return;  // broken UTF-8: the decoder's own fuzz target holds it to its rules
    // A character whose last byte came the lone-Esc timeout or more after
    // its first is dropped as cut off, as a lone Esc is resolved.
    for (const Utf8Character& c : *characters)
      if (is_cyrillic_letter(c.value) && arrived[c.last] - arrived[c.first] < KeyDecoder::kEscTimeoutMs)
        expected.push_back(*unicode_to_cp866(c.value));
  } else {
    for (char byte : typed)
      if (auto letter = letter_of(charset, static_cast<std::uint8_t>(byte)))
        expected.push_back(*unicode_to_cp866(*letter));
  }
  require(letters_among(pieces.keys) == expected, "typed Cyrillic letters did not become their code page 866 keys");
}

}  // namespace quelmoth::fuzzing

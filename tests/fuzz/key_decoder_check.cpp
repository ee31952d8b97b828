#include "tests/fuzz/key_decoder_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "platform/terminal/input/key_decoder.h"
#include "tests/fuzz/property.h"

namespace quelmoth::fuzzing {
namespace {

// Input format: one byte of settings (bit 0 the rxvt family, bit 1 a
// cursor report expected), then pieces. A piece is a header byte, whose
// high four bits pick the silence before it from this table and whose low
// four bits are the count of bytes that follow (0: only time passes).
constexpr std::uint64_t kEscMs = KeyDecoder::kEscTimeoutMs;
constexpr std::array<std::uint64_t, 16> kSilencesMs = {0,          0,      0,          0,   1,   5,    20,   40,
                                                       kEscMs - 1, kEscMs, kEscMs + 1, 70, 150, 500, 5000, 60000};

struct Decoded {
  std::vector<KeyPress> keys;
  std::vector<Position> reports;
};

void take_all(KeyDecoder& decoder, Decoded& out) {
  while (std::optional<KeyPress> key = decoder.take_key()) out.keys.push_back(*key);
  if (std::optional<Position> report = decoder.take_cursor_report()) out.reports.push_back(*report);
}

// What must hold after any call at `now`.
void check_promises(const KeyDecoder& decoder, std::uint64_t now) {
  require(decoder.held_bytes() <= KeyDecoder::kMaxHeldBytes, "the decoder holds more than it may");
  std::optional<std::uint64_t> deadline = decoder.deadline();
  require(!deadline || *deadline > now, "something is still held after its deadline passed");
}

void check_keys(const Decoded& decoded, std::string_view bytes_so_far) {
  for (const KeyPress& key : decoded.keys) {
    // A character key has no extended code; a key without one always has
    // one, or the console would take the next key as its second code.
    require(key.code == 0 ? key.extended != 0 : key.extended == 0, "a key press of the wrong shape");
  }
  for (const Position& p : decoded.reports) require(p.column >= 1 && p.row >= 1, "a cursor report off the screen");
  // Esc ends the game on the main screen: it may only come from an ESC byte.
  auto escapes = std::count_if(decoded.keys.begin(), decoded.keys.end(), [](KeyPress k) { return k.code == kKeyEsc; });
  require(escapes <= std::count(bytes_so_far.begin(), bytes_so_far.end(), '\x1B'), "an Esc out of nowhere");
}

bool same(const Decoded& a, const Decoded& b) { return a.keys == b.keys && a.reports == b.reports; }

}  // namespace

void check_key_decoder(std::string_view input) {
  if (input.empty()) return;
  const auto settings = static_cast<std::uint8_t>(input.front());
  input.remove_prefix(1);
  const TerminalFamily family = (settings & 1) ? TerminalFamily::Rxvt : TerminalFamily::Standard;

  KeyDecoder pieces(family), bytewise(family);
  pieces.expect_cursor_report(settings & 2);
  bytewise.expect_cursor_report(settings & 2);
  Decoded from_pieces, from_bytes;
  std::string fed;
  std::uint64_t now = 1'000'000;

  while (!input.empty()) {
    const auto header = static_cast<std::uint8_t>(input.front());
    input.remove_prefix(1);
    now += kSilencesMs[header >> 4];
    const std::string_view piece = input.substr(0, header & 0x0F);
    input.remove_prefix(piece.size());

    if (piece.empty()) {
      pieces.elapsed(now);
      bytewise.elapsed(now);
    } else {
      pieces.feed(piece, now);
      for (char byte : piece) bytewise.feed(std::string_view(&byte, 1), now);
    }
    fed += piece;
    check_promises(pieces, now);
    take_all(pieces, from_pieces);
    take_all(bytewise, from_bytes);
    check_keys(from_pieces, fed);
    require(same(from_pieces, from_bytes), "bytes arriving one at a time gave other keys than in one piece");
  }

  // After a long enough silence nothing is left held.
  now += KeyDecoder::kEscTimeoutMs;
  pieces.elapsed(now);
  bytewise.elapsed(now);
  require(!pieces.deadline() && pieces.held_bytes() == 0, "bytes are held after the silence");
  take_all(pieces, from_pieces);
  take_all(bytewise, from_bytes);
  check_keys(from_pieces, fed);
  require(same(from_pieces, from_bytes), "bytes arriving one at a time gave other keys than in one piece");
}

}  // namespace quelmoth::fuzzing

#pragma once
// What the escape sequences of xterm-compatible terminals, tmux, the Linux
// console and rxvt mean as PC keys. Pure lookups; the byte-by-byte reading
// is the key decoder's.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "console/keyboard.h"
#include "console/screen_model.h"

namespace quelmoth {

// Where terminals disagree: ESC [ 25 ~ is Shift+F1 on the Linux console
// and Shift+F3 on rxvt.
enum class TerminalFamily : std::uint8_t {
  Standard,  // xterm, VTE, kitty, tmux, screen, the Linux console
  Rxvt,
};

// From the TERM variable.
TerminalFamily terminal_family(std::string_view term);

// The parameter bytes of a control sequence, between its introducer and
// its final byte: an optional private marker, then numbers separated by ';'.
struct SequenceParameters {
  static constexpr std::size_t kMaxCount = 8;
  // Large enough for any row or column a terminal reports.
  static constexpr int kMaxValue = 65535;

  std::array<int, kMaxCount> values{};
  std::size_t count = 0;    // an empty parameter counts, as 0
  char private_marker = 0;  // '<', '=', '>' or '?', or 0
  // False for sub-parameters (':'), intermediate bytes, a marker after the
  // start or more than kMaxCount parameters: no key looks like that.
  bool well_formed = true;
};

SequenceParameters parse_parameters(std::string_view bytes);

// CSI (ESC [) with `final`; `alt` when an extra ESC came first (Alt on
// rxvt and old xterms). Nothing for sequences that are no key we know.
std::optional<KeyPress> csi_key(const SequenceParameters& p, char final, bool alt, TerminalFamily family);

// SS3 (ESC O) with `final`.
std::optional<KeyPress> ss3_key(const SequenceParameters& p, char final, bool alt);

// The Linux console's F1..F5: ESC [ [ A .. ESC [ [ E.
std::optional<KeyPress> linux_function_key(char final, bool alt);

// The answer to the cursor position query, CSI row ; column R (or the
// DEC form CSI ? row ; column ; page R): {column, row}, counted from 1.
std::optional<Position> cursor_report(const SequenceParameters& p, char final);

}  // namespace quelmoth

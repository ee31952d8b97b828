#include "platform/terminal/input/key_decoder.h"

#include <utility>

#include "console/bios_keys.h"
#include "console/cp866.h"
#include "console/key_codes.h"

namespace quelmoth {
namespace {

// The byte that starts an escape sequence, and is the Esc key alone.
constexpr unsigned char kEscByte = 0x1B;

struct Utf8Lead {
  int continuation_bytes;
  unsigned char low, high;  // the range of the first continuation byte
  char32_t bits;
};

// Only the shortest form of a character up to U+10FFFF, and no surrogates,
// is UTF-8; a lead byte tells which continuation bytes may follow.
std::optional<Utf8Lead> utf8_lead(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return Utf8Lead{1, 0x80, 0xBF, char32_t{b} & 0x1F};
  if (b == 0xE0) return Utf8Lead{2, 0xA0, 0xBF, 0};
  if (b == 0xED) return Utf8Lead{2, 0x80, 0x9F, 0x0D};
  if (b >= 0xE1 && b <= 0xEF) return Utf8Lead{2, 0x80, 0xBF, char32_t{b} & 0x0F};
  if (b == 0xF0) return Utf8Lead{3, 0x90, 0xBF, 0};
  if (b >= 0xF1 && b <= 0xF3) return Utf8Lead{3, 0x80, 0xBF, char32_t{b} & 0x07};
  if (b == 0xF4) return Utf8Lead{3, 0x80, 0x8F, 4};
  return std::nullopt;  // a continuation byte, C0/C1 (overlong) or F5..FF
}

bool is_final_byte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
bool is_parameter_byte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate_byte(unsigned char b) { return b >= 0x20 && b <= 0x2F; }

}  // namespace

KeyDecoder::KeyDecoder(TerminalFamily family) : family_(family) { held_.reserve(kMaxHeldBytes); }

void KeyDecoder::feed(std::string_view bytes, std::uint64_t now_ms) {
  // What was held before a silence is resolved before the new bytes count.
  elapsed(now_ms);
  for (char c : bytes) step(static_cast<unsigned char>(c), now_ms);
}

void KeyDecoder::elapsed(std::uint64_t now_ms) {
  if (phase_ != Phase::Ground && now_ms >= held_since_ms_ && now_ms - held_since_ms_ >= kEscTimeoutMs)
    resolve_cut_off();
}

std::optional<std::uint64_t> KeyDecoder::deadline() const {
  if (phase_ == Phase::Ground) return std::nullopt;
  return held_since_ms_ + kEscTimeoutMs;
}

std::optional<KeyPress> KeyDecoder::take_key() { return keys_.take(); }

std::optional<Position> KeyDecoder::take_cursor_report() { return std::exchange(report_, std::nullopt); }

void KeyDecoder::step(unsigned char byte, std::uint64_t now_ms) {
  switch (phase_) {
    case Phase::Ground: start(byte, now_ms); break;
    case Phase::Utf8: continue_utf8(byte, now_ms); break;
    case Phase::Escape: after_escape(byte, now_ms); break;
    case Phase::Csi: in_csi(byte, now_ms); break;
    case Phase::LinuxFunction: in_linux_function(byte, now_ms); break;
    case Phase::Ss3: in_ss3(byte, now_ms); break;
    case Phase::X10Mouse: in_x10_mouse(byte, now_ms); break;
  }
}

void KeyDecoder::start(unsigned char byte, std::uint64_t now_ms) {
  bool was_after_cr = std::exchange(after_cr_, false);
  if (byte == kEscByte || byte >= 0x80) {
    finish();
    held_since_ms_ = now_ms;
    if (byte == kEscByte) {
      held_.push_back(static_cast<char>(byte));
      phase_ = Phase::Escape;
    } else {
      begin_utf8(byte);  // any other byte of 80h or more is no key: dropped
    }
    return;
  }
  if (byte == '\r') {
    emit_code(kKeyEnter);
    after_cr_ = true;
  } else if (byte == '\n') {
    // Enter is CR in raw mode; a pasted CR LF is one line end, not two.
    if (!was_after_cr) emit_code(kKeyEnter);
  } else if (byte == 0x7F || byte == 0x08) {
    emit_code(kKeyBackspace);
  } else if ((byte >= 0x01 && byte <= 0x1A) || byte >= 0x20) {
    emit_code(byte);  // Tab, Ctrl+A..Ctrl+Z, and the printable bytes
  }
  // NUL (Ctrl+Space) and 1Ch..1Fh (Ctrl+\ ] ^ _) have no code in the game.
}

bool KeyDecoder::begin_utf8(unsigned char byte) {
  std::optional<Utf8Lead> lead = utf8_lead(byte);
  if (!lead) return false;
  utf8_left_ = lead->continuation_bytes;
  utf8_low_ = lead->low;
  utf8_high_ = lead->high;
  utf8_value_ = lead->bits;
  held_.push_back(static_cast<char>(byte));
  phase_ = Phase::Utf8;
  return true;
}

void KeyDecoder::continue_utf8(unsigned char byte, std::uint64_t now_ms) {
  if (byte < utf8_low_ || byte > utf8_high_) {
    // The character was cut off: it is dropped, and the byte is read afresh.
    finish();
    start(byte, now_ms);
    return;
  }
  held_.push_back(static_cast<char>(byte));
  utf8_value_ = (utf8_value_ << 6) | (byte & 0x3F);
  utf8_low_ = 0x80;
  utf8_high_ = 0xBF;
  if (--utf8_left_ > 0) return;
  bool alt = alt_;
  char32_t ch = utf8_value_;
  finish();
  // Alt with a letter beyond ASCII has no PC code: dropped, as is a
  // character that code page 866 does not have.
  if (alt) return;
  if (auto code = unicode_to_cp866(ch)) emit_code(*code);
}

void KeyDecoder::after_escape(unsigned char byte, std::uint64_t now_ms) {
  if (byte == '[' || byte == 'O') {
    held_.push_back(static_cast<char>(byte));
    phase_ = byte == '[' ? Phase::Csi : Phase::Ss3;
    return;
  }
  if (byte == kEscByte) {
    if (alt_) {
      emit_code(kKeyEsc);  // the first of three is a lone Esc
    } else {
      alt_ = true;
      held_.push_back(static_cast<char>(byte));
    }
    return;
  }
  if (alt_) {
    // ESC ESC and no sequence: a lone Esc, then the second ESC with this byte.
    emit_code(kKeyEsc);
    alt_ = false;
    held_.pop_back();
    after_escape(byte, now_ms);
    return;
  }
  if (byte < 0x80) {
    // Alt and a letter, digit, '-' or '='; Alt with any other key, controls
    // included, is dropped rather than read as Esc, which would end the game
    // on the main screen and clear a typed line.
    finish();
    if (auto key = bios_alt_key(static_cast<char>(byte))) emit(*key);
    return;
  }
  alt_ = true;  // Alt and a character beyond ASCII
  if (begin_utf8(byte)) return;
  // A byte that starts nothing: the Esc was alone, the byte is dropped.
  finish();
  emit_code(kKeyEsc);
}

void KeyDecoder::in_csi(unsigned char byte, std::uint64_t now_ms) {
  if (byte == '[' && bare_introducer()) {
    held_.push_back(static_cast<char>(byte));
    phase_ = Phase::LinuxFunction;
  } else if (byte == 'M' && bare_introducer()) {
    // A mouse report that a program before the game left switched on:
    // button, column and row follow as characters of their own, whatever
    // they are, so they must not be read as keys (a click at column 66 is
    // 'b').
    phase_ = Phase::X10Mouse;
    mouse_left_ = 3;
    mouse_continuations_ = 0;
  } else if (byte == '$' || is_final_byte(byte)) {
    // rxvt ends its Shift forms with '$', which is an intermediate byte
    // elsewhere; no terminal sends a sequence with '$' followed by more.
    finish_csi(static_cast<char>(byte));
  } else if (is_parameter_byte(byte) || is_intermediate_byte(byte)) {
    hold(byte);
  } else {
    // No sequence holds this byte: what came before is dropped, the byte
    // is read afresh.
    finish();
    start(byte, now_ms);
  }
}

void KeyDecoder::finish_csi(char final) {
  SequenceParameters p = parse_parameters(std::string_view(held_).substr(introducer_length()));
  bool alt = alt_;
  bool overlong = overlong_;
  finish();
  if (overlong) return;
  if (expecting_report_) {
    if (auto position = cursor_report(p, final)) {
      // An Esc typed just before the answer (ahead of the game's start,
      // read with it) is a key of its own, not Alt on the answer.
      if (alt) emit_code(kKeyEsc);
      report_ = position;
      return;
    }
  }
  if (auto key = csi_key(p, final, alt, family_)) emit(*key);
}

void KeyDecoder::in_linux_function(unsigned char byte, std::uint64_t now_ms) {
  if (is_final_byte(byte)) {
    bool alt = alt_;
    finish();
    if (auto key = linux_function_key(static_cast<char>(byte), alt)) emit(*key);
  } else {
    finish();
    start(byte, now_ms);
  }
}

void KeyDecoder::in_ss3(unsigned char byte, std::uint64_t now_ms) {
  if (is_final_byte(byte)) {
    finish_ss3(static_cast<char>(byte));
  } else if (is_parameter_byte(byte)) {
    hold(byte);
  } else {
    // ESC O and a byte that ends no sequence: that was Alt+O.
    bool was_alt_o = bare_introducer();
    bool alt = alt_;
    finish();
    if (was_alt_o) {
      if (alt) emit_code(kKeyEsc);
      emit(*bios_alt_key('O'));
    }
    start(byte, now_ms);
  }
}

void KeyDecoder::in_x10_mouse(unsigned char byte, std::uint64_t now_ms) {
  // Each of the three is one byte (32 plus the value), or a UTF-8
  // character in xterm's extended form and wherever the terminal's charset
  // is converted to UTF-8 on the way in.
  if (mouse_continuations_ > 0 && byte >= 0x80 && byte <= 0xBF) {
    --mouse_continuations_;
  } else if (mouse_left_ == 0) {
    // The last one was a byte alone after all: this one is read afresh.
    finish();
    start(byte, now_ms);
    return;
  } else {
    --mouse_left_;
    std::optional<Utf8Lead> lead = utf8_lead(byte);
    mouse_continuations_ = lead ? lead->continuation_bytes : 0;
  }
  if (mouse_left_ == 0 && mouse_continuations_ == 0) finish();
}

void KeyDecoder::finish_ss3(char final) {
  SequenceParameters p = parse_parameters(std::string_view(held_).substr(introducer_length()));
  bool alt = alt_;
  bool overlong = overlong_;
  finish();
  if (overlong) return;
  if (auto key = ss3_key(p, final, alt)) emit(*key);
}

void KeyDecoder::resolve_cut_off() {
  switch (phase_) {
    case Phase::Escape:
      emit_code(kKeyEsc);
      if (alt_) emit_code(kKeyEsc);
      break;
    case Phase::Ss3:
      if (bare_introducer()) {
        if (alt_) emit_code(kKeyEsc);
        emit(*bios_alt_key('O'));
      }
      break;
    case Phase::Csi:
      // ESC [ alone is Alt+[, which has no code here.
      if (bare_introducer() && alt_) emit_code(kKeyEsc);
      break;
    case Phase::Ground:
    case Phase::Utf8:
    case Phase::LinuxFunction:
    case Phase::X10Mouse:
      break;  // a cut-off character or sequence is dropped
  }
  finish();
}

void KeyDecoder::hold(unsigned char byte) {
  if (held_.size() < kMaxHeldBytes) {
    held_.push_back(static_cast<char>(byte));
  } else {
    overlong_ = true;
  }
}

void KeyDecoder::finish() {
  phase_ = Phase::Ground;
  held_.clear();
  alt_ = false;
  overlong_ = false;
}

}  // namespace quelmoth

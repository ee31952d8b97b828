#pragma once
// Terminal input to PC key presses: bytes in, with the time they arrived,
// key presses out. No I/O: the terminal session reads and feeds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/bulk_dropped_queue.h"
#include "console/keyboard.h"
#include "console/screen_model.h"
#include "platform/terminal/input/escape_sequences.h"

namespace quelmoth {

class KeyDecoder {
 public:
  // A lone Esc is told from the start of an escape sequence by the silence
  // after it: terminals send a sequence's bytes in one write, but over a
  // slow ssh link those bytes may arrive 80 ms apart. 100 ms still feels
  // immediate to a player pressing Esc.
  static constexpr std::uint64_t kEscTimeoutMs = 100;
  // The longest unfinished sequence kept; longer ones are dropped whole
  // when they end. Real keys need 12 bytes at most.
  static constexpr std::size_t kMaxHeldBytes = 32;

  explicit KeyDecoder(TerminalFamily family = TerminalFamily::Standard);

  // Bytes that arrived at `now_ms` (a monotonic clock in milliseconds).
  void feed(std::string_view bytes, std::uint64_t now_ms);
  // Time has passed with no new bytes: a held Esc or unfinished sequence
  // whose first byte came kEscTimeoutMs or more before `now_ms` is
  // resolved. A lone Esc is the Esc key; ESC O alone is Alt+O; any other
  // cut-off sequence or character is dropped.
  void elapsed(std::uint64_t now_ms);
  // While something is held: the time at which elapsed() resolves it.
  std::optional<std::uint64_t> deadline() const;
  // Decoded key presses, oldest first.
  std::optional<KeyPress> take_key();
  // How many decoded key presses wait to be taken.
  std::size_t queued() const { return keys_.size(); }

  // While on, ESC [ row ; col R is the answer to the cursor-position query
  // (it is also Shift/Ctrl+F3 on some terminals, so only during start-up),
  // wherever it stands among the keys typed ahead of it: they stay keys,
  // in their order, a lone Esc right before it too.
  void expect_cursor_report(bool on) { expecting_report_ = on; }
  std::optional<Position> take_cursor_report();  // {column, row}, from 1

  // The bytes of the unfinished sequence held now; never above kMaxHeldBytes.
  std::size_t held_bytes() const { return held_.size(); }

 private:
  enum class Phase : std::uint8_t { Ground, Utf8, Escape, Csi, LinuxFunction, Ss3, X10Mouse };

  void step(unsigned char byte, std::uint64_t now_ms);
  void start(unsigned char byte, std::uint64_t now_ms);
  // Starts a UTF-8 character; false when `byte` can start none.
  bool begin_utf8(unsigned char byte);
  void continue_utf8(unsigned char byte, std::uint64_t now_ms);
  void after_escape(unsigned char byte, std::uint64_t now_ms);
  void in_csi(unsigned char byte, std::uint64_t now_ms);
  void in_linux_function(unsigned char byte, std::uint64_t now_ms);
  void in_ss3(unsigned char byte, std::uint64_t now_ms);
  void in_x10_mouse(unsigned char byte, std::uint64_t now_ms);
  void finish_csi(char final);
  void finish_ss3(char final);
  void resolve_cut_off();

  void hold(unsigned char byte);
  std::size_t introducer_length() const { return alt_ ? 3 : 2; }
  bool bare_introducer() const { return held_.size() == introducer_length(); }
  void finish();
  void emit(KeyPress key) { keys_.push(key); }
  void emit_code(std::uint8_t code) { keys_.push(KeyPress{code, 0}); }

  TerminalFamily family_;
  Phase phase_ = Phase::Ground;
  std::string held_;                // the unfinished sequence, ESC and all
  std::uint64_t held_since_ms_ = 0;  // when its first byte arrived
  bool alt_ = false;       // an extra ESC came first: Alt on rxvt and old xterms
  bool overlong_ = false;  // bytes beyond kMaxHeldBytes were not kept
  // The UTF-8 character being read: bytes still to come, the range the next
  // one must be in (which rules out overlong forms and surrogates), and the
  // bits so far.
  int utf8_left_ = 0;
  unsigned char utf8_low_ = 0x80, utf8_high_ = 0xBF;
  char32_t utf8_value_ = 0;
  bool after_cr_ = false;  // the last byte was CR, so an LF now is its pair
  // An X10 mouse report (ESC [ M and three characters): the characters
  // still to come, and the continuation bytes the last one still needs.
  int mouse_left_ = 0;
  int mouse_continuations_ = 0;
  BulkDroppedQueue<KeyPress> keys_;  // decoded, not yet taken
  bool expecting_report_ = false;
  std::optional<Position> report_;
};

}  // namespace quelmoth

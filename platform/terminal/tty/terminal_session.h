#pragma once
// The game on a real terminal: raw mode, the writer, the key decoder, the
// signals, and one wait that serves them all without spinning.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/clock.h"
#include "console/display.h"
#include "console/keyboard.h"
#include "platform/terminal/charset/charset_converter.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/output/terminal_writer.h"
#include "platform/terminal/tty/raw_mode.h"
#include "platform/terminal/tty/signal_watch.h"

namespace quelmoth {

struct TerminalOptions {
  // Pauses pass at once: only for the test build of the game.
  bool fast_clock = false;
};

class TerminalSession {
 public:
  // Takes over the terminal on `in_fd`/`out_fd`. Throws TerminalError with
  // a one-line reason when they are no usable terminal.
  TerminalSession(int in_fd, int out_fd, TerminalOptions options = {});
  // Puts the terminal's settings back; the last screen stays.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Display& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  Clock& clock() { return clock_; }
  // The terminal's bell, for when there is no better tone.
  void ring_bell();

 private:
  class SessionDisplay : public Display {
   public:
    explicit SessionDisplay(TerminalSession& s) : s_(s) {}
    Position open(const ScreenModel& model) override { return s_.writer_.open(model); }
    void cell_written(Position p, Cell c) override { s_.writer_.cell_written(p, c); }
    void scrolled(std::uint8_t a) override { s_.writer_.scrolled(a); }
    void cleared(std::uint8_t a) override { s_.writer_.cleared(a); }
    void cursor_moved(Position p) override { s_.writer_.cursor_moved(p); }
    void flush() override;

   private:
    TerminalSession& s_;
  };
  class SessionKeyboard : public Keyboard {
   public:
    explicit SessionKeyboard(TerminalSession& s) : s_(s) {}
    std::optional<KeyPress> take_key() override;
    void wait_for_input() override { s_.service(std::nullopt, true); }

   private:
    TerminalSession& s_;
  };
  class SessionClock : public Clock {
   public:
    explicit SessionClock(TerminalSession& s) : s_(s) {}
    std::uint64_t now_ms() override;
    void sleep_until(std::uint64_t deadline_ms) override;

   private:
    TerminalSession& s_;
    std::uint64_t skipped_ms_ = 0;  // time the fast clock jumped over
  };

  // One round of waiting: until terminal input (when `read_keys`), a
  // signal, or `deadline_ms`. Decodes what arrived; answers signals; and
  // holds the game while the terminal is too small for it.
  void service(std::optional<std::uint64_t> deadline_ms, bool read_keys);
  void wait_once(std::optional<std::uint64_t> deadline_ms, bool read_keys);
  void handle_signals();
  void answer_signals();
  void hold_while_too_small();
  void read_input();
  void write_all(std::string_view bytes);
  void suspend();
  void update_size();
  std::optional<Position> ask_cursor_position();

  int in_fd_;
  int out_fd_;
  TerminalOptions options_;
  std::string charset_;  // what the terminal speaks, by the locale
  RawMode raw_;
  SignalWatch signals_;
  KeyDecoder decoder_;  // set up for the terminal family TERM names
  // Typed text in the terminal's charset to the UTF-8 the decoder reads;
  // none on a UTF-8 terminal.
  std::unique_ptr<CharsetConverter> input_to_utf8_;
  TerminalWriter writer_;
  SessionDisplay display_{*this};
  SessionKeyboard keyboard_{*this};
  SessionClock clock_{*this};
};

}  // namespace quelmoth

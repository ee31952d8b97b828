#pragma once
// The game on a real terminal: raw mode, the writer, the key decoder, the
// signals, and one wait that serves them all without spinning.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/display.h"
#include "console/keyboard.h"
#include "front_end/arrived_keys.h"
#include "front_end/front_end_clock.h"
#include "front_end/held_wait.h"
#include "platform/terminal/charset/charset_converter.h"
#include "platform/terminal/input/key_decoder.h"
#include "platform/terminal/output/terminal_writer.h"
#include "platform/terminal/tty/nonblocking_output.h"
#include "platform/terminal/tty/raw_mode.h"
#include "platform/terminal/tty/signal_watch.h"

namespace quelmoth {

class TerminalSession {
 public:
  // Takes over the terminal on `in_fd`/`out_fd`. Throws TerminalError with
  // a one-line reason when they are no usable terminal.
  TerminalSession(int in_fd, int out_fd, ClockSpeed speed = ClockSpeed::Real);
  // Puts the terminal's settings back; the last screen stays.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Display& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  Clock& clock() { return clock_; }
  // The terminal's bell, for when there is no better tone.
  void ring_bell();

  // The ways into the one wait. Each sends what the game drew first, and
  // reads what arrives meanwhile, decoded with the time it arrived. Each
  // answers signals as they come: Ctrl-Z stops the process until fg and
  // then repaints, as a resize does; a signal that ends the game throws
  // GameEnds with that signal, and so does a terminal that goes away, as
  // its hang-up (with no signal where the hang-up was ignored at start,
  // which main() makes a failure). And each holds the
  // game while the terminal is too small for it: behind the notice no
  // deadline passes and no key is handed on until there is room again.

  // The oldest key press that has arrived; with none queued, reads what
  // the terminal has sent, without waiting for more. Past
  // ArrivedKeys::kLimit keys the terminal is not read until the game takes
  // some, so a huge paste stays in the kernel's buffer, in order.
  std::optional<KeyPress> take_key();
  // Until input arrives, or `deadline_ms` (none: no time limit; a past
  // one: only what has arrived already). Whether input came.
  bool wait_for_input(std::optional<std::uint64_t> deadline_ms = std::nullopt);
  // Until the clock reaches `deadline_ms`; input meanwhile is kept for take_key.
  void sleep_until(std::uint64_t deadline_ms);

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
    std::optional<KeyPress> take_key() override { return s_.take_key(); }
    void wait_for_input() override { s_.wait_for_input(); }

   private:
    TerminalSession& s_;
  };
  class SessionClock : public FrontEndClock {
   public:
    SessionClock(TerminalSession& s, ClockSpeed speed) : FrontEndClock(speed), s_(s) {}

   private:
    std::uint64_t device_ms() override;
    void wait_until(std::uint64_t deadline_ms) override { s_.wait(deadline_ms, WaitEnd::Deadline); }
    TerminalSession& s_;
  };

  // The one wait that every way in goes through. Whether input came.
  bool wait(std::optional<std::uint64_t> deadline_ms, WaitEnd end);
  std::uint64_t now_ms() { return clock_.now_ms(); }
  // The keys the decoder has made so far, into the game's queue.
  void take_decoded_keys();

  // The parts of the wait.
  void send_output();
  void answer_signals();
  void wait_for_terminal(std::optional<std::uint64_t> until_ms);
  // What the terminal has sent, to the decoder with the time it arrived.
  void read_input();
  // The terminal went away: ends the game as by the hang-up, with or
  // without its signal.
  [[noreturn]] void terminal_gone();
  void suspend();
  void update_size();
  // Every byte the game sends goes through here.
  void write_all(std::string_view bytes);
  // Until the terminal takes more output; reads the keys typed meanwhile.
  void wait_for_room();
  // The way out after a signal: the restore sequence goes now, and what
  // the terminal has not taken by then is dropped.
  void write_without_waiting(std::string_view bytes) noexcept;
  std::optional<Position> ask_cursor_position();

  int in_fd_;
  int out_fd_;
  std::string charset_;  // what the terminal speaks, by the locale
  RawMode raw_;
  NonblockingOutput output_;
  SignalWatch signals_;
  KeyDecoder decoder_;  // set up for the terminal family TERM names
  // Typed text in the terminal's charset to the UTF-8 the decoder reads;
  // none on a UTF-8 terminal.
  std::unique_ptr<CharsetConverter> input_to_utf8_;
  TerminalWriter writer_;
  SessionDisplay display_{*this};
  SessionKeyboard keyboard_{*this};
  SessionClock clock_;
  ArrivedKeys keys_;
  std::uint64_t reads_ = 0;       // of the terminal's input, so far
};

}  // namespace quelmoth

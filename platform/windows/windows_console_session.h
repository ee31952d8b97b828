#pragma once
// The game in a Windows console: the console's input and screen buffer,
// the display, the key table, Ctrl-C and its kin, and one wait that serves
// them all without spinning: on the console's input and the interrupt's
// event at once, until a deadline.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "console/display.h"
#include "console/keyboard.h"
#include "front_end/arrived_keys.h"
#include "front_end/front_end_clock.h"
#include "front_end/held_wait.h"
#include "platform/windows/windows_console_display.h"
#include "platform/windows/windows_console_keys.h"
#include "platform/windows/windows_console_screen.h"
#include "platform/windows/interrupt_watch.h"

namespace quelmoth {

class WindowsConsoleSession {
 public:
  // While the notice asks for a bigger window, its size is looked at this
  // often: not every console reports a change of the window alone (a
  // classic conhost with a tall buffer says nothing when only the
  // window's height shrinks). The game looks at it at each wait too.
  static constexpr DWORD kHeldSizeCheckMs = 250;

  // Takes over the console of `input` and `output` (the standard handles,
  // or CONIN$ and CONOUT$). Throws WindowsConsoleError when they are no console.
  WindowsConsoleSession(HANDLE input, HANDLE output, ClockSpeed speed = ClockSpeed::Real);
  // The last screen is written, then the console's input mode, the
  // cursor's look and the text colour go back; the screen stays.
  ~WindowsConsoleSession();
  WindowsConsoleSession(const WindowsConsoleSession&) = delete;
  WindowsConsoleSession& operator=(const WindowsConsoleSession&) = delete;

  Display& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  Clock& clock() { return clock_; }

  // A key press and the time it arrived, on the session's clock: keys are
  // read from the console as they come, also while the game pauses or
  // sounds the tone. Past ArrivedKeys::kLimit keys the console's input is
  // left unread until the game takes some, so a huge paste waits in the
  // console, in order.
  std::optional<ArrivedKey> take_arrived_key();

  enum class Event {
    Input,    // the console had something for us (key presses, as a rule)
    Resize,   // the window changed size: the screen is repainted
    Timeout,  // the deadline has passed
  };
  // The one wait of the game: writes what the game drew, then waits until
  // input (if `end` asks for it), a resize or `deadline_ms` (none: no time
  // limit; a past one: only what has arrived already). Throws GameEnds
  // once Ctrl-C or its kin came, and holds the game while the window is
  // too small for it.
  Event next_event(std::optional<std::uint64_t> deadline_ms, WaitEnd end);

 private:
  class SessionKeyboard : public Keyboard {
   public:
    explicit SessionKeyboard(WindowsConsoleSession& s) : s_(s) {}
    std::optional<KeyPress> take_key() override;
    void wait_for_input() override { s_.next_event(std::nullopt, WaitEnd::Input); }

   private:
    WindowsConsoleSession& s_;
  };
  class SessionClock : public FrontEndClock {
   public:
    SessionClock(WindowsConsoleSession& s, ClockSpeed speed) : FrontEndClock(speed), s_(s) {}

   private:
    std::uint64_t device_ms() override;
    void wait_until(std::uint64_t deadline_ms) override;
    WindowsConsoleSession& s_;
  };

  bool read_input();
  void answer_resize();

  HANDLE input_;
  DWORD saved_input_mode_ = 0;
  InterruptWatch interrupts_;
  WindowsConsoleScreen screen_;
  WindowsConsoleDisplay display_;
  SessionKeyboard keyboard_{*this};
  SessionClock clock_;
  WindowsConsoleKeys key_table_;
  ArrivedKeys keys_;
  bool resized_ = false;
  WindowSize window_size_;  // as the display last heard it
};

}  // namespace quelmoth

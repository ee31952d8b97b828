#pragma once
// The game in a desktop window of its own, on SDL 2: the window, its
// display, the keys, the clock, and one wait that serves them all without
// spinning: in SDL's wait for the next event, until a deadline or the
// next blink phase. Closing the window ends the game as Esc does; a
// signal ends it as in a terminal.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "console/display.h"
#include "console/keyboard.h"
#include "front_end/arrived_keys.h"
#include "front_end/front_end_clock.h"
#include "front_end/held_wait.h"
#include "platform/sdl/ending_signals.h"
#include "platform/sdl/window_display.h"

namespace quelmoth {

// The window system cannot be had: no display, no video driver.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Set up SDL's video and a window of the screen at the largest whole scale
// that the display's usable area holds; gone before the session is.
class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  SDL_Window* window() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
};

class WindowSession {
 public:
  // Throws WindowError when there is no window to be had.
  explicit WindowSession(ClockSpeed speed = ClockSpeed::Real);
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  Display& display() { return display_; }
  Keyboard& keyboard() { return keyboard_; }
  Clock& clock() { return clock_; }

  // The paints that changed the window, so far. With `fd` set, the count
  // is written over the start of that file after each one (for tests).
  std::uint64_t frames() const { return display_.frames(); }
  void count_frames_into(int fd) { frames_fd_ = fd; }

 private:
  class SessionKeyboard : public Keyboard {
   public:
    explicit SessionKeyboard(WindowSession& s) : s_(s) {}
    std::optional<KeyPress> take_key() override;
    void wait_for_input() override { s_.wait(std::nullopt, WaitEnd::Input); }

   private:
    WindowSession& s_;
  };
  class SessionClock : public FrontEndClock {
   public:
    SessionClock(WindowSession& s, ClockSpeed speed) : FrontEndClock(speed), s_(s) {}

   private:
    std::uint64_t device_ms() override { return SDL_GetTicks64(); }
    void wait_until(std::uint64_t deadline_ms) override { s_.wait(deadline_ms, WaitEnd::Deadline); }
    WindowSession& s_;
  };

  // The one wait: paints what changed, then takes SDL's events until a key
  // (if `end` asks for one) or `deadline_ms` (none: no time limit; a past
  // one: only what has arrived already). Whether a key came. Throws
  // GameEnds once the window is closed or a signal came.
  bool wait(std::optional<std::uint64_t> deadline_ms, WaitEnd end);
  void paint();
  void end_if_asked();
  // Whether the event brought a key.
  bool handle(const SDL_Event& event);
  void push(KeyPress key);
  void toggle_full_screen();

  SdlVideo video_;
  std::uint32_t wake_event_;
  EndingSignals signals_;
  WindowDisplay display_;
  SessionKeyboard keyboard_{*this};
  SessionClock clock_;
  ArrivedKeys keys_;
  bool text_is_typed_ = true;  // by the last key event, for the text that follows it
  bool closed_ = false;
  int frames_fd_ = -1;
  std::uint64_t frames_counted_ = 0;
};

}  // namespace quelmoth

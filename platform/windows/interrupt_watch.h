#pragma once
// Ctrl-C, Ctrl-Break, the closing of the console window, a log-off and a
// shut-down, caught on the thread Windows runs the console's handler on
// and handed to the session's wait as an event. One watch at a time.

#include <windows.h>

#include <optional>

namespace quelmoth {

class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // Signalled once something that ends the game has come; it stays so.
  HANDLE event() const { return event_; }
  // The console event that ends the game (CTRL_C_EVENT...), if one came.
  std::optional<DWORD> ending() const;

  // As though the player had pressed Ctrl-C or Ctrl-Break: for tests.
  static void raise(DWORD console_event);

 private:
  HANDLE event_;
};

}  // namespace quelmoth

#include "platform/windows/interrupt_watch.h"

#include <atomic>

#include "platform/windows/windows_console_error.h"

namespace quelmoth {
namespace {

constexpr DWORD kNoEvent = 0xFFFFFFFF;
std::atomic<HANDLE> g_event{nullptr};
std::atomic<DWORD> g_ending{kNoEvent};

BOOL WINAPI on_console_event(DWORD console_event) {
  switch (console_event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  DWORD none = kNoEvent;
  g_ending.compare_exchange_strong(none, console_event);
  if (HANDLE event = g_event.load()) SetEvent(event);
  // Windows ends the process once this returns from the closing of the
  // window or the session's end: the game restores the console and exits
  // meanwhile, which ends this thread too. Windows waits a few seconds.
  if (console_event != CTRL_C_EVENT && console_event != CTRL_BREAK_EVENT) Sleep(INFINITE);
  return TRUE;
}

}  // namespace

InterruptWatch::InterruptWatch() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  if (event_ == nullptr) throw WindowsConsoleError("cannot create an event");
  g_ending = kNoEvent;
  g_event = event_;
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

InterruptWatch::~InterruptWatch() {
  SetConsoleCtrlHandler(on_console_event, FALSE);
  g_event = nullptr;
  CloseHandle(event_);
}

std::optional<DWORD> InterruptWatch::ending() const {
  const DWORD event = g_ending.load();
  if (event == kNoEvent) return std::nullopt;
  return event;
}

void InterruptWatch::raise(DWORD console_event) { on_console_event(console_event); }

}  // namespace quelmoth

#include "platform/windows/windows_console_session.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "console/game_end.h"
#include "console/size_notice.h"
#include "platform/windows/windows_console_error.h"
#include "platform/windows/windows_console_keys.h"

namespace quelmoth {
namespace {

std::uint64_t steady_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

HANDLE check_input(HANDLE input) {
  DWORD mode = 0;
  if (!GetConsoleMode(input, &mode)) throw WindowsConsoleError("standard input must be a console window");
  return input;
}

// Key events and the window's size; no mouse, so the wheel scrolls the
// window as the player is used to. Ctrl-C stays the console's, which
// hands it to the handler. Quick edit goes off (ENABLE_EXTENDED_FLAGS
// makes the console take the two bits as given): with it a click in the
// window starts a selection that holds every write, and the blinking and
// the game with it, until a key ends it. Insert mode goes too: it is the
// console's line editor's, which the game does not use.
constexpr DWORD kGameInputMode = ENABLE_EXTENDED_FLAGS | ENABLE_WINDOW_INPUT | ENABLE_PROCESSED_INPUT;

// The player's mode as it was, quick edit and insert mode included: with
// the extended flags the console sets those two as the saved bits say.
DWORD player_input_mode(DWORD saved) { return saved | ENABLE_EXTENDED_FLAGS; }

// How a console event that ends the game is told to main().
GameEnds ended_by(DWORD console_event) {
  EndCause cause = EndCause::Signal;  // a log-off, a shut-down
  if (console_event == CTRL_C_EVENT || console_event == CTRL_BREAK_EVENT) cause = EndCause::Interrupt;
  if (console_event == CTRL_CLOSE_EVENT) cause = EndCause::HangUp;
  return GameEnds{cause, static_cast<int>(console_event)};
}

DWORD timeout_until(std::uint64_t deadline, std::uint64_t now) {
  constexpr std::uint64_t kLongest = 1'000'000;  // well below INFINITE
  return deadline > now ? static_cast<DWORD>(std::min(deadline - now, kLongest)) : 0;
}

}  // namespace

WindowsConsoleSession::WindowsConsoleSession(HANDLE input, HANDLE output, ClockSpeed speed)
    : input_(check_input(input)), screen_(output), display_(screen_, steady_ms), clock_(*this, speed) {
  GetConsoleMode(input_, &saved_input_mode_);
  SetConsoleMode(input_, kGameInputMode);
  const Position cursor = screen_.place_game();
  window_size_ = screen_.window_size();
  display_.set_window(cursor, window_size_.columns, window_size_.rows);
}

WindowsConsoleSession::~WindowsConsoleSession() {
  // After Ctrl-C the game ends where it stands.
  if (!interrupts_.ending()) display_.flush();
  SetConsoleMode(input_, player_input_mode(saved_input_mode_));
}

std::optional<ArrivedKey> WindowsConsoleSession::take_arrived_key() {
  if (keys_.empty()) next_event(clock_.now_ms(), WaitEnd::Input);  // whatever has arrived, without waiting
  return keys_.take();
}

std::optional<KeyPress> WindowsConsoleSession::SessionKeyboard::take_key() {
  if (auto arrived = s_.take_arrived_key()) return arrived->key;
  return std::nullopt;
}

std::uint64_t WindowsConsoleSession::SessionClock::device_ms() { return steady_ms(); }

void WindowsConsoleSession::SessionClock::wait_until(std::uint64_t deadline_ms) {
  while (s_.next_event(deadline_ms, WaitEnd::Deadline) != Event::Timeout) {
  }
}

WindowsConsoleSession::Event WindowsConsoleSession::next_event(std::optional<std::uint64_t> deadline_ms, WaitEnd end) {
  for (;;) {
    // The player sees everything the game drew while the game waits.
    display_.flush();
    if (auto event = interrupts_.ending()) throw ended_by(*event);
    // A change of size that came with no event of the console's.
    if (!resized_ && screen_.window_size() != window_size_) resized_ = true;
    if (resized_) {
      answer_resize();
      if (display_.fits()) return Event::Resize;
    }
    // Too small a window holds the game where it is, behind the notice.
    const bool held = !display_.fits();
    DWORD timeout = held ? kHeldSizeCheckMs : INFINITE;
    if (auto until = sleep_until_for(held, deadline_ms)) timeout = timeout_until(*until, clock_.now_ms());
    if (auto blink = display_.next_blink_change()) timeout = std::min(timeout, timeout_until(*blink, steady_ms()));

    const std::array<HANDLE, 2> handles = {interrupts_.event(), input_};
    const bool room = keys_.has_room();
    const DWORD woken = WaitForMultipleObjects(room ? 2 : 1, handles.data(), FALSE, timeout);
    if (woken == WAIT_FAILED) throw WindowsConsoleError("the console went away");
    const bool read = woken == WAIT_OBJECT_0 + 1 && read_input();
    if (held) continue;  // the size is looked at again above
    const bool came = read || resized_;
    if (wait_is_over(held, end, came, deadline_ms, clock_.now_ms()))
      return end == WaitEnd::Input && came ? Event::Input : Event::Timeout;
  }
}

bool WindowsConsoleSession::read_input() {
  DWORD count = 0;
  if (!GetNumberOfConsoleInputEvents(input_, &count)) throw WindowsConsoleError("the console went away");
  if (count == 0) return false;
  std::array<INPUT_RECORD, 128> records{};
  DWORD got = 0;
  if (!ReadConsoleInputW(input_, records.data(), std::min<DWORD>(count, records.size()), &got))
    throw WindowsConsoleError("the console went away");
  const std::uint64_t now = clock_.now_ms();
  for (DWORD i = 0; i < got; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) resized_ = true;
    if (record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    const WindowsConsoleKeyEvent event{key.bKeyDown != FALSE, key.wRepeatCount, key.wVirtualKeyCode, key.wVirtualScanCode,
                                static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState};
    const std::optional<KeyPress> press = key_table_.take(event);
    // A key held down comes as one event with its repeats counted; past
    // the queue's limit they are dropped, as a keyboard's buffer drops them.
    for (unsigned n = 0; press && n < std::max<unsigned>(event.repeat_count, 1) && keys_.has_room(); ++n)
      keys_.push(*press, now);
  }
  return got > 0;
}

void WindowsConsoleSession::answer_resize() {
  resized_ = false;
  // The window's contents and size can no longer be trusted: everything
  // again from the model, or the notice.
  screen_.follow_window();
  window_size_ = screen_.window_size();
  display_.set_size(window_size_.columns, window_size_.rows);
  display_.repaint();
  display_.flush();
}

// The constants the key table spells out are Windows' own.
static_assert(control_key::kRightAlt == RIGHT_ALT_PRESSED && control_key::kLeftAlt == LEFT_ALT_PRESSED &&
              control_key::kRightCtrl == RIGHT_CTRL_PRESSED && control_key::kLeftCtrl == LEFT_CTRL_PRESSED &&
              control_key::kShift == SHIFT_PRESSED && control_key::kEnhancedKey == ENHANCED_KEY);
static_assert(virtual_key::kBack == VK_BACK && virtual_key::kTab == VK_TAB && virtual_key::kReturn == VK_RETURN &&
              virtual_key::kShift == VK_SHIFT && virtual_key::kControl == VK_CONTROL &&
              virtual_key::kMenu == VK_MENU && virtual_key::kEscape == VK_ESCAPE &&
              virtual_key::kPageUp == VK_PRIOR && virtual_key::kPageDown == VK_NEXT && virtual_key::kEnd == VK_END &&
              virtual_key::kHome == VK_HOME && virtual_key::kLeft == VK_LEFT && virtual_key::kUp == VK_UP &&
              virtual_key::kRight == VK_RIGHT && virtual_key::kDown == VK_DOWN && virtual_key::kInsert == VK_INSERT &&
              virtual_key::kDelete == VK_DELETE && virtual_key::kNumpad0 == VK_NUMPAD0 &&
              virtual_key::kNumpad9 == VK_NUMPAD9 && virtual_key::kF1 == VK_F1 && virtual_key::kF12 == VK_F12);

}  // namespace quelmoth

// The Windows console session on the test's own console: keys as they
// arrive, the one wait, Ctrl-C and its kin, and the console put back.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/game_end.h"
#include "platform/windows/windows_console_error.h"
#include "platform/windows/windows_console_session.h"

namespace quelmoth {

void PrintTo(const KeyPress& key, std::ostream* os) {
  *os << "{" << int{key.code} << ", " << int{key.extended} << "}";
}

namespace {

using namespace std::chrono_literals;

// These names reach the process's own console even when a test runner has redirected the standard
// handles. Both directions are asked for since the tests write key records into the input and read
// cells back from the output.
HANDLE open_console(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                     nullptr);
}

// ch is 0 for a key that types nothing. A repeat above 1 stands for several presses that the
// console has folded into one record.
INPUT_RECORD key_record(bool down, WORD virtual_key, WORD scan, wchar_t ch, WORD repeat = 1, DWORD control = 0) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = repeat;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.wVirtualScanCode = scan;
  record.Event.KeyEvent.uChar.UnicodeChar = ch;
  record.Event.KeyEvent.dwControlKeyState = control;
  return record;
}

// Processor time the process has used, user and kernel.
std::chrono::milliseconds processor_time() {
  FILETIME created{}, ended{}, kernel{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  // A FILETIME is a 64-bit count of 100 ns steps in two halves, so 10,000 of them make a
  // millisecond: 150,000 kernel and 50,000 user ticks give 20 ms.
  auto ticks = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return std::chrono::milliseconds((ticks(kernel) + ticks(user)) / 10'000);
}

class WindowsConsoleSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = open_console(L"CONIN$");
    output_ = open_console(L"CONOUT$");
    ASSERT_NE(input_, INVALID_HANDLE_VALUE);
    ASSERT_NE(output_, INVALID_HANDLE_VALUE);
    // Records left by an earlier test or by the console itself would otherwise be read as keys of
    // this one.
    FlushConsoleInputBuffer(input_);
  }
  void TearDown() override {
    CloseHandle(input_);
    CloseHandle(output_);
  }
  // Puts the records into the same input buffer the session reads, so they arrive as real keys do.
  // The ASSERT leaves only this helper; the calling test goes on.
  void type(std::vector<INPUT_RECORD> records) {
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written));
  }
  // Takes keys until there is none, without waiting for more, so it gives what has been typed up
  // to this moment.
  std::vector<KeyPress> keys_now(WindowsConsoleSession& session) {
    std::vector<KeyPress> keys;
    while (auto key = session.keyboard().take_key()) keys.push_back(*key);
    return keys;
  }

  // The fixture owns both handles. Each session is gone by the time a test's body ends, so it can
  // still restore the console through them before TearDown closes them.
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
};

TEST_F(WindowsConsoleSessionTest, KeyDownEventsBecomeKeyPressesInOrderWithTheirRepeats) {
  WindowsConsoleSession session(input_, output_);
  type({key_record(true, 'A', 0x1E, L'a', 3), key_record(false, 'A', 0x1E, L'a'),
        key_record(true, VK_SHIFT, 0x2A, 0, 1, SHIFT_PRESSED),
        key_record(true, VK_UP, 0x48, 0, 1, ENHANCED_KEY), key_record(true, 0, 0, L'д'),
        key_record(true, VK_ESCAPE, 0x01, 0x1B)});
  // The first record's repeat of 3 gives three a's, while its release and the Shift alone give
  // nothing. Up's extended code is its scan code, 0x48 or 72, and д is 0xA4 in code page 866.
  EXPECT_EQ(keys_now(session), (std::vector<KeyPress>{{'a', 0}, {'a', 0}, {'a', 0}, {0, 72}, {0xA4, 0}, {27, 0}}));
  EXPECT_EQ(session.keyboard().take_key(), std::nullopt);
}

TEST_F(WindowsConsoleSessionTest, KeysTypedDuringAPauseAreTakenAsTheyArrive) {
  WindowsConsoleSession session(input_, output_);
  // Read before the typist starts, so its 100 ms cannot begin earlier than start. The bound of
  // start + 90 below leaves a little for the coarseness of the clocks.
  const std::uint64_t start = session.clock().now_ms();
  std::thread typist([this] {
    std::this_thread::sleep_for(100ms);
    type({key_record(true, 'B', 0x30, L'b')});
  });
  // Long beside the typist's 100 ms, so that on a busy machine its thread,
  // however late, still types well inside the pause.
  constexpr std::uint64_t kPauseMs = 1500;
  session.clock().sleep_until(start + kPauseMs);
  // Joined before the ASSERT further down: leaving the test with a thread still joinable would end
  // the whole program.
  typist.join();
  const std::uint64_t woke = session.clock().now_ms();
  EXPECT_GE(woke, start + kPauseMs) << "the key did not end the pause";
  const std::optional<ArrivedKey> key = session.take_arrived_key();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->key, (KeyPress{'b', 0}));
  EXPECT_GE(key->at_ms, start + 90);
  // A key read only as the pause ended would carry at least start + 1500; anything from start +
  // 1000 up already fails.
  EXPECT_LT(key->at_ms, start + kPauseMs - 500) << "read when it came, not when the pause ended";
}

TEST_F(WindowsConsoleSessionTest, WaitingForAKeyUsesNoProcessor) {
  WindowsConsoleSession session(input_, output_);
  std::thread typist([this] {
    std::this_thread::sleep_for(600ms);
    type({key_record(true, 'N', 0x31, L'n')});
  });
  // The typist spends its 600 ms asleep, so nearly all processor time between the two readings is
  // the wait's own. A loop that polled without pause would use about as much as the time waited.
  const std::chrono::milliseconds before = processor_time();
  const auto began = std::chrono::steady_clock::now();
  session.keyboard().wait_for_input();
  const auto waited = std::chrono::steady_clock::now() - began;
  const std::chrono::milliseconds used = processor_time() - before;
  typist.join();
  EXPECT_GE(waited, 500ms);
  EXPECT_LT(used, 60ms) << "a wait that spins";
  // wait_for_input only waits; the key it woke for is still there to be taken.
  EXPECT_EQ(session.keyboard().take_key(), (KeyPress{'n', 0}));

  const std::chrono::milliseconds before_sleep = processor_time();
  session.clock().sleep_until(session.clock().now_ms() + 500);
  EXPECT_LT(processor_time() - before_sleep, 60ms);
}

TEST_F(WindowsConsoleSessionTest, CtrlCAndCtrlBreakEndTheWaitAsAnInterrupt) {
  // Windows heeds the quick edit and insert bits only when ENABLE_EXTENDED_FLAGS is given with
  // them.
  constexpr DWORD kPlayerMode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_EXTENDED_FLAGS |
                                ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE;
  for (DWORD event : {DWORD{CTRL_C_EVENT}, DWORD{CTRL_BREAK_EVENT}}) {
    SCOPED_TRACE(event);
    ASSERT_TRUE(SetConsoleMode(input_, kPlayerMode));
    // An optional, so that the test can end the session at a chosen point and look at the input
    // mode afterwards. The player's mode has to be set first, as it is what the session finds and
    // must bring back.
    std::optional<WindowsConsoleSession> session(std::in_place, input_, output_);
    std::thread presser([event] {
      std::this_thread::sleep_for(100ms);
      InterruptWatch::raise(event);
    });
    try {
      // Far longer than the 100 ms before the event, yet finite: a pause that misses the interrupt
      // ends in the failure below and does not hang the run.
      session->clock().sleep_until(session->clock().now_ms() + 5000);
      ADD_FAILURE() << "the pause went on";
    } catch (const GameEnds& e) {
      EXPECT_EQ(e.cause, EndCause::Interrupt);
      // The cause is the same for both events; only this number tells Ctrl-C, 0, from Ctrl-Break,
      // 1.
      EXPECT_EQ(e.platform_code, static_cast<int>(event));
    }
    presser.join();
    session.reset();  // as main() leaves it once the game has ended
    DWORD after = 0;
    GetConsoleMode(input_, &after);
    // The extended-flags bit is masked out of both sides, so the check holds whether or not the
    // console reports it back.
    EXPECT_EQ(after & ~DWORD{ENABLE_EXTENDED_FLAGS}, kPlayerMode & ~DWORD{ENABLE_EXTENDED_FLAGS})
        << "the player's mode, quick edit with it, is back by the time the game ends";
  }
}

TEST_F(WindowsConsoleSessionTest, TheInputModeIsTheGamesWhileItRunsAndComesBack) {
  constexpr DWORD kLineEditing = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_EXTENDED_FLAGS;
  // Quick edit and insert mode on, as conhost has them by default, and off.
  for (DWORD player_mode : {kLineEditing | ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE, kLineEditing}) {
    SCOPED_TRACE(player_mode);
    ASSERT_TRUE(SetConsoleMode(input_, player_mode));
    {
      WindowsConsoleSession session(input_, output_);
      DWORD mode = 0;
      GetConsoleMode(input_, &mode);
      EXPECT_EQ(mode & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT), 0u);
      EXPECT_EQ(mode & ENABLE_QUICK_EDIT_MODE, 0u) << "a click would hold the game's output";
      EXPECT_EQ(mode & ENABLE_INSERT_MODE, 0u);
      EXPECT_NE(mode & ENABLE_WINDOW_INPUT, 0u);
      EXPECT_NE(mode & ENABLE_PROCESSED_INPUT, 0u) << "Ctrl-C stays the console's";
    }
    DWORD after = 0;
    GetConsoleMode(input_, &after);
    EXPECT_EQ(after & ~DWORD{ENABLE_EXTENDED_FLAGS}, player_mode & ~DWORD{ENABLE_EXTENDED_FLAGS});
  }
}

TEST_F(WindowsConsoleSessionTest, TheGameDrawsIntoTheConsoleWhenItWaits) {
  WindowsConsoleSession session(input_, output_);
  // Console takes a speaker by reference, and this one makes no sound.
  struct Silent : Speaker {
    void tone_on(std::uint16_t) override {}
    void tone_off() override {}
  } speaker;
  Console console(session.display(), session.keyboard(), session.clock(), speaker);
  console.open_console();
  console.clear_screen();
  console.move_to(1, 3);
  console.set_color(14);
  console.write_text("Деньги:"_cp866);
  // The buffer is read only after this wait, so a display that gathers its output and sends it on
  // at a wait passes too.
  console.delay_ms(1);

  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(output_, &info);
  CHAR_INFO cells[7]{};
  // Row 3 counted from 1 is Top + 2, and columns Left to Left + 6, both included, are the seven
  // cells of the text.
  SMALL_RECT region{info.srWindow.Left, static_cast<SHORT>(info.srWindow.Top + 2),
                    static_cast<SHORT>(info.srWindow.Left + 6), static_cast<SHORT>(info.srWindow.Top + 2)};
  ASSERT_TRUE(ReadConsoleOutputW(output_, cells, COORD{7, 1}, COORD{0, 0}, &region));
  std::wstring text;
  for (const CHAR_INFO& c : cells) text += c.Char.UnicodeChar;
  EXPECT_EQ(text, L"Деньги:");
  EXPECT_EQ(cells[0].Attributes, 0x0E);
  // Seven characters from column 1 leave the cursor in column 8, which is 7 counted from 0.
  EXPECT_EQ(info.dwCursorPosition.X, info.srWindow.Left + 7);
}

// A classic conhost with a tall buffer sends no event when only the
// window's height shrinks: the wait itself sees the smaller window.
TEST_F(WindowsConsoleSessionTest, AWindowShrunkWithNoEventShowsTheNoticeAtTheNextWait) {
  CONSOLE_SCREEN_BUFFER_INFO before{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(output_, &before));
  const SMALL_RECT window = before.srWindow;
  // The notice names the window's real width, so the expected text is built from this number and
  // not from a fixed 80.
  const int columns = window.Right - window.Left + 1;
  WindowsConsoleSession session(input_, output_);
  SMALL_RECT shrunk = window;
  shrunk.Bottom = static_cast<SHORT>(window.Top + 19);  // 20 rows
  ASSERT_TRUE(SetConsoleWindowInfo(output_, TRUE, &shrunk));
  FlushConsoleInputBuffer(input_);  // whatever event the console might have sent

  std::wstring notice_row;
  // A second thread is needed because the pause below does not return while the window is small.
  // It reads the notice first and only then restores the window, which lets the pause end;
  // notice_row is not touched by the test again until the join.
  std::thread player([&] {
    std::this_thread::sleep_for(300ms);
    // The notice stands centred in the 20 rows, on rows 10 and 11.
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(columns));
    SMALL_RECT row{window.Left, static_cast<SHORT>(window.Top + 9), window.Right, static_cast<SHORT>(window.Top + 9)};
    ReadConsoleOutputW(output_, cells.data(), COORD{static_cast<SHORT>(columns), 1}, COORD{0, 0}, &row);
    for (const CHAR_INFO& c : cells) notice_row += c.Char.UnicodeChar;
    SetConsoleWindowInfo(output_, TRUE, &window);
  });
  const auto began = std::chrono::steady_clock::now();
  // Asks for 10 ms only, so a wait of 250 ms or more can come only from being held. The bound is
  // below the player's 300 ms because that thread started a little earlier.
  session.clock().sleep_until(session.clock().now_ms() + 10);
  const auto held = std::chrono::steady_clock::now() - began;
  player.join();
  EXPECT_NE(notice_row.find(L"Увеличьте окно хотя бы до 80x25 (сейчас " + std::to_wstring(columns) + L"x20)"),
            std::wstring::npos)
      << notice_row;
  EXPECT_GE(held, 250ms) << "the game was held behind the notice until the window was big again";
}

TEST_F(WindowsConsoleSessionTest, TheFastClockSkipsThePauses) {
  WindowsConsoleSession session(input_, output_, ClockSpeed::Fast);
  const auto began = std::chrono::steady_clock::now();
  const std::uint64_t start = session.clock().now_ms();
  // The fast clock must still show the 34 seconds as passed, since callers work out their next
  // deadline from now_ms, while under one real second goes by.
  session.clock().sleep_until(start + 34000);
  EXPECT_GE(session.clock().now_ms(), start + 34000);
  EXPECT_LT(std::chrono::steady_clock::now() - began, 1s);
}

TEST(WindowsConsoleSession, RefusesWhatIsNoConsole) {
  HANDLE file = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The handles open well but have no console mode to read or set, so the constructor has to
  // throw. The test goes on owning them.
  EXPECT_THROW(WindowsConsoleSession(file, file), WindowsConsoleError);
  CloseHandle(file);
}

}  // namespace
}  // namespace quelmoth

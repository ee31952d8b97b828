// The terminal session's one wait, in-process on a pseudo-terminal: keys
// are read while the game sleeps, each with the time it arrived; a wait
// for input says whether input came; the shell's own description never
// becomes non-blocking; the cursor query at start is read
// through the same wait; the key queue stops at its limit and leaves the
// rest, in order, in the terminal.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/terminal/tty/nonblocking_output.h"
#include "platform/terminal/tty/terminal_session.h"
#include "tests/support/child_process.h"
#include "tests/support/hidden_terminal_names.h"
#include "tests/support/pty_pair.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;

// The answer to the session's cursor query, typed ahead of it.
PtyPair& answered_ahead(PtyPair& pty) {
  setenv("TERM", "xterm-256color", 1);
  pty.type("\x1b[1;1R");
  return pty;
}

// A session on a fresh pseudo-terminal.
struct Session {
  PtyPair pty;
  TerminalSession session{answered_ahead(pty).program_side(), pty.program_side()};

  std::vector<KeyPress> take_all() {
    std::vector<KeyPress> keys;
    while (auto key = session.keyboard().take_key()) keys.push_back(*key);
    return keys;
  }
  // The kernel hands typed bytes to the terminal's reader a moment later.
  bool wait_until_unread(int n) {
    for (int i = 0; i < 1000 && pty.unread() < n; ++i) std::this_thread::sleep_for(1ms);
    return pty.unread() >= n;
  }
};

TEST(SessionWait, KeysTypedDuringASleepKeepTheTimesTheyArrived) {
  Session s;
  Clock& clock = s.session.clock();
  const std::uint64_t start = clock.now_ms();
  // Esc, and n a quarter of a second later: two keys, not Alt-N.
  std::thread player([&] {
    std::this_thread::sleep_for(50ms);
    s.pty.type("\x1b");
    std::this_thread::sleep_for(250ms);
    s.pty.type("n");
  });
  // Long beside the player's 300 ms, so that on a busy machine its thread,
  // however late, still types inside the sleep.
  constexpr std::uint64_t kSleepMs = 1500;
  clock.sleep_until(start + kSleepMs);
  player.join();
  EXPECT_GE(clock.now_ms(), start + kSleepMs) << "keys do not cut the sleep short";
  EXPECT_EQ(s.take_all(), (std::vector<KeyPress>{{27, 0}, {'n', 0}}));
}

TEST(SessionWait, ALoneEscIsAnEscOnceItsSilenceHasLasted) {
  Session s;
  s.pty.type("\x1b");
  const std::uint64_t start = s.session.clock().now_ms();
  std::optional<KeyPress> key;
  while (!(key = s.session.keyboard().take_key())) s.session.keyboard().wait_for_input();
  EXPECT_EQ(*key, (KeyPress{27, 0}));
  EXPECT_GE(s.session.clock().now_ms() - start, KeyDecoder::kEscTimeoutMs);
}

TEST(SessionWait, AWaitForInputSaysWhetherInputCame) {
  struct Case {
    const char* name;
    std::string_view typed;  // before the wait
    std::uint64_t deadline_after_ms;
    bool came;
  };
  const Case cases[] = {
      {"nothing, a past deadline", "", 0, false},
      {"nothing, until the deadline", "", 50, false},
      {"a key, a past deadline: what has arrived", "x", 0, true},
      {"a key, long before the deadline", "x", 10'000, true},
      {"half a sequence, no key yet", "\x1b[", 10'000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.pty.type(c.typed);
    ASSERT_TRUE(s.wait_until_unread(static_cast<int>(c.typed.size())));
    const std::uint64_t start = s.session.clock().now_ms();
    EXPECT_EQ(s.session.wait_for_input(start + c.deadline_after_ms), c.came);
    const std::uint64_t waited = s.session.clock().now_ms() - start;
    if (c.came) {
      EXPECT_LT(waited, 5000u) << "at once, with the input";
      EXPECT_EQ(s.pty.unread(), 0);
    } else {
      EXPECT_GE(waited, c.deadline_after_ms);
    }
  }
}

// The session asks the terminal where its cursor stands and waits for the
// answer as for any input: keys typed ahead of it stay for the game, and
// the game's screen opens where the answer says.
TEST(SessionWait, TheCursorAnswerComesThroughTheWaitAndKeysTypedAheadStay) {
  setenv("TERM", "xterm-256color", 1);
  PtyPair pty;
  pty.type("ab");
  std::thread terminal([&] {
    std::this_thread::sleep_for(100ms);
    pty.type("\x1b[5;3R");
  });
  TerminalSession session(pty.program_side(), pty.program_side());
  terminal.join();
  ScreenModel model;
  EXPECT_EQ(session.display().open(model), (Position{3, 5}));
  std::vector<KeyPress> keys;
  while (auto key = session.keyboard().take_key()) keys.push_back(*key);
  EXPECT_EQ(keys, (std::vector<KeyPress>{{'a', 0}, {'b', 0}}));
}

// Keys typed before the session starts wait in the terminal and reach it
// with the answer to its cursor query, in one read or a moment apart:
// they stay keys, an Esc right before the answer too, and the screen
// opens where the answer says.
TEST(SessionWait, KeysTypedBeforeTheStartStayKeysBesideTheCursorAnswer) {
  setenv("TERM", "xterm-256color", 1);
  struct Case {
    const char* typed;
    std::vector<KeyPress> keys;
  };
  const Case cases[] = {{"\x1b", {{27, 0}}}, {"v", {{'v', 0}}}, {"x\x1b", {{'x', 0}, {27, 0}}}};
  for (const Case& c : cases) {
    for (auto answer_after : {0ms, 30ms}) {
      SCOPED_TRACE(std::string(c.typed == std::string_view("\x1b") ? "Esc" : c.typed) + ", the answer after " +
                   std::to_string(answer_after.count()) + " ms");
      PtyPair pty;
      pty.type(c.typed);
      if (answer_after == 0ms) pty.type("\x1b[5;3R");
      std::thread terminal([&] {
        if (answer_after == 0ms) return;
        std::this_thread::sleep_for(answer_after);
        pty.type("\x1b[5;3R");
      });
      TerminalSession session(pty.program_side(), pty.program_side());
      terminal.join();
      ScreenModel model;
      EXPECT_EQ(session.display().open(model), (Position{3, 5}));
      std::vector<KeyPress> keys;
      for (int i = 0; i < 3; ++i) {
        while (auto key = session.keyboard().take_key()) keys.push_back(*key);
        session.wait_for_input(session.clock().now_ms() + KeyDecoder::kEscTimeoutMs);
      }
      EXPECT_EQ(keys, c.keys);
    }
  }
}

// While the terminal holds the game's output back (a slow link, a stalled
// one), the keys typed meanwhile are read as they come: an Esc and a key
// typed a second later are two keys, not Alt with the key, and the write
// still waits for the terminal.
TEST(SessionWait, KeysTypedWhileAWriteWaitsForRoomKeepTheTimesTheyArrived) {
  Session s;
  s.pty.fill_output();
  std::thread player([&] {
    std::this_thread::sleep_for(50ms);
    s.pty.type("\x1b");
    std::this_thread::sleep_for(1s);
    s.pty.type("n");
    // The kernel hands it to the game's side a moment later, then the game reads it.
    std::this_thread::sleep_for(100ms);
    for (int i = 0; i < 500 && s.pty.unread() > 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(s.pty.unread(), 0) << "read while the write waits";
    // The terminal takes the output in again.
    for (int i = 0; i < 50; ++i) {
      s.pty.take();
      std::this_thread::sleep_for(10ms);
    }
  });
  const auto start = std::chrono::steady_clock::now();
  s.session.ring_bell();
  const auto waited = std::chrono::steady_clock::now() - start;
  player.join();
  EXPECT_GE(waited, 1s) << "the write waited for room";
  EXPECT_EQ(s.take_all(), (std::vector<KeyPress>{{27, 0}, {'n', 0}}));
}

// Where the terminal's name cannot be opened the game writes on the
// description it shares with the shell, which never gets O_NONBLOCK: it
// asks for room first, and while there is none it reads the keys as they
// come, as on a descriptor of its own.
TEST(SessionWait, OnTheShellsOwnDescriptionKeysTypedWhileAWriteWaitsKeepTheirTimes) {
  PtyPair pty;
  answered_ahead(pty);
  // The test's own way onto the terminal, opened while its name still leads there.
  const int filler = open_beside(pty.master_side());
  ASSERT_GE(filler, 0);
  const std::string report = in_child([&]() -> std::string {
    if (!hide_terminal_names(pty.program_side())) return kNamesCannotBeHidden;
    if (NonblockingOutput(pty.program_side()).has_own_descriptor()) return "the terminal was opened by its name";
    TerminalSession session(pty.program_side(), pty.program_side());
    fill_output_through(filler);
    std::string failures;
    auto nonblocking = [&] { return (fcntl(pty.program_side(), F_GETFL) & O_NONBLOCK) != 0; };
    std::thread player([&] {
      std::this_thread::sleep_for(50ms);
      pty.type("\x1b");
      std::this_thread::sleep_for(1s);
      pty.type("n");
      std::this_thread::sleep_for(100ms);
      for (int i = 0; i < 500 && pty.unread() > 0; ++i) std::this_thread::sleep_for(10ms);
      if (pty.unread() != 0) failures += "the keys were not read while the write waited; ";
      if (nonblocking()) failures += "O_NONBLOCK on the shared description; ";
      for (int i = 0; i < 50; ++i) {
        pty.take();
        std::this_thread::sleep_for(10ms);
      }
    });
    const auto start = std::chrono::steady_clock::now();
    session.ring_bell();
    const auto waited = std::chrono::steady_clock::now() - start;
    player.join();
    if (waited < 1s) failures += "the write did not wait for room; ";
    std::vector<KeyPress> keys;
    while (auto key = session.keyboard().take_key()) keys.push_back(*key);
    if (keys != std::vector<KeyPress>{{27, 0}, {'n', 0}})
      failures += "the keys came as " + std::to_string(keys.size()) + " other than Esc and n; ";
    if (nonblocking()) failures += "O_NONBLOCK left on the shared description; ";
    return failures;
  });
  close(filler);
  if (report == kNamesCannotBeHidden) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");
}

// Past the queue's limit the write's wait reads no more either: the rest
// stays in the terminal, in order, until the game takes keys. (The read
// that crosses the limit may take up to 4096 bytes, so the test types
// more than that beyond it.)
TEST(SessionWait, KeysTypedWhileAWriteWaitsStopAtTheQueuesLimit) {
  Session s;
  s.pty.fill_output();
  std::string typed;
  for (std::size_t i = 0; i < ArrivedKeys::kLimit + 8000; ++i) typed += static_cast<char>('a' + i % 26);
  std::thread player([&] {
    // In pieces the terminal's input buffer can hold, each read before the next.
    for (std::size_t at = 0; at < typed.size(); at += 1000) {
      s.pty.type(std::string_view(typed).substr(at, 1000));
      for (int i = 0; i < 200 && s.pty.unread() > 0; ++i) std::this_thread::sleep_for(5ms);
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_GT(s.pty.unread(), 0) << "the rest waits in the terminal";
    for (int i = 0; i < 50; ++i) {
      s.pty.take();
      std::this_thread::sleep_for(10ms);
    }
  });
  s.session.ring_bell();
  player.join();
  std::string received;
  while (auto key = s.session.keyboard().take_key()) received += static_cast<char>(key->code);
  EXPECT_EQ(received, typed);
}

TEST(SessionWait, PastTheQueuesLimitTheTerminalIsLeftUnreadUntilKeysAreTaken) {
  Session s;
  std::string typed;
  auto type_round = [&](int n) {
    std::string round;
    for (int i = 0; i < n; ++i) round += static_cast<char>('a' + (typed.size() + round.size()) % 26);
    typed += round;
    s.pty.type(round);
    return s.wait_until_unread(n);
  };
  // Rounds of 1000, each read by a wait that does not block, until the
  // queue holds more than its limit.
  while (typed.size() < ArrivedKeys::kLimit) {
    ASSERT_TRUE(type_round(1000));
    ASSERT_TRUE(s.session.wait_for_input(s.session.clock().now_ms()));
    ASSERT_EQ(s.pty.unread(), 0);
  }
  ASSERT_TRUE(type_round(1000));
  EXPECT_FALSE(s.session.wait_for_input(s.session.clock().now_ms())) << "nothing is read";
  EXPECT_EQ(s.pty.unread(), 1000) << "the queue is full: the rest stays in the terminal";

  // The game takes keys: the next wait reads on, and nothing is lost or
  // out of order.
  std::string received;
  while (auto key = s.session.keyboard().take_key()) received += static_cast<char>(key->code);
  EXPECT_EQ(s.pty.unread(), 0);
  EXPECT_EQ(received, typed);
}

}  // namespace
}  // namespace quelmoth::testing

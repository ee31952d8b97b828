// The game on a terminal whose name it cannot open (after su or sudo -u to
// another user, in a container without that /dev/pts entry): it writes on
// the open file description it shares with the shell, and whatever kills
// it, O_NONBLOCK is never left on that description, where the shell's
// `cat` would fail with "Resource temporarily unavailable".

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "tests/support/hidden_terminal_names.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The game in a terminal of its own whose names it cannot open, its
// standard descriptors one description with the test's `slave`.
class HiddenTerminalGame {
 public:
  HiddenTerminalGame() {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // The answer to the game's cursor query, typed ahead of it.
    [[maybe_unused]] ssize_t n = ::write(master_, "\x1b[1;1R", 6);
  }
  ~HiddenTerminalGame() {
    stop();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  HiddenTerminalGame(const HiddenTerminalGame&) = delete;
  HiddenTerminalGame& operator=(const HiddenTerminalGame&) = delete;

  // Starts `program` (nullptr: only hides the names, and exits 0 if it can).
  bool start(const char* program) {
    if (master_ < 0) return false;
    pid_ = ::fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      ::setsid();
      ::ioctl(slave_, TIOCSCTTY, 0);
      for (int fd = 0; fd <= 2; ++fd) ::dup2(slave_, fd);
      ::close(master_);
      ::close(slave_);
      for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) ::signal(sig, SIG_DFL);
      if (!hide_terminal_names(1)) ::_exit(kCannotHide);
      if (program == nullptr) ::_exit(0);
      char* argv[] = {const_cast<char*>(program), nullptr};
      char term[] = "TERM=xterm-256color", lang[] = "LANG=C.UTF-8", home[] = "HOME=/tmp";
      char* envp[] = {term, lang, home, nullptr};
      ::execve(program, argv, envp);
      ::_exit(127);
    }
    return true;
  }

  // Reads what the game wrote; the bytes read.
  std::size_t drain() {
    std::size_t got = 0;
    char buffer[4096];
    for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) got += static_cast<std::size_t>(n);
    return got;
  }

  // Its exit status, waited for.
  int wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    wait();
  }
  pid_t pid() const { return pid_; }

  // The flag on the description the game shared with the test.
  bool nonblocking() const { return (::fcntl(slave_, F_GETFL) & O_NONBLOCK) != 0; }

  static constexpr int kCannotHide = 97;

 private:
  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
};

constexpr int kKills = 400;

TEST(SharedDescription, KillsWhileTheGameWritesNeverLeaveONonblockOnIt) {
  {
    HiddenTerminalGame probe;
    ASSERT_TRUE(probe.start(nullptr));
    const int status = probe.wait();
    if (WIFEXITED(status) && WEXITSTATUS(status) == HiddenTerminalGame::kCannotHide)
      GTEST_SKIP() << kNamesCannotBeHidden;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  // When the intro starts and ends pouring out at the fast clock (quiet
  // 200 ms after), and how many bytes it is: the kills fall in between,
  // however long the game takes to start (under an emulator, most of it).
  Clock::duration first_output{}, writing{};
  std::size_t whole_output = 0;
  {
    HiddenTerminalGame game;
    ASSERT_TRUE(game.start(QUELMOTH_FAST_BINARY));
    const auto start = Clock::now();
    auto last_output = start;
    std::size_t total = 0;
    while (Clock::now() - last_output < 200ms && Clock::now() - start < 20s) {
      if (const std::size_t got = game.drain(); got > 0) {
        if (total == 0) first_output = Clock::now() - start;
        total += got;
        last_output = Clock::now();
      }
      ::poll(nullptr, 0, 1);
    }
    writing = last_output - start;
    whole_output = total;
    ASSERT_GT(total, 20'000u) << "the rain and the main screen";
    EXPECT_FALSE(game.nonblocking());
  }

  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  const auto earliest = std::chrono::duration_cast<std::chrono::microseconds>(first_output).count();
  const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(writing).count();
  std::uniform_int_distribution<long> kill_after_us(earliest, longest);
  int left_set = 0, while_writing = 0, ended_early = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    HiddenTerminalGame game;
    ASSERT_TRUE(game.start(QUELMOTH_FAST_BINARY));
    const auto deadline = Clock::now() + std::chrono::microseconds(kill_after_us(random));
    std::size_t total = 0;
    while (Clock::now() < deadline) {
      total += game.drain();
      std::this_thread::yield();
    }
    // Some of the output came, and much was still to come: the kill fell
    // while the game wrote. (The rain is random, so its length varies a
    // little from game to game.)
    const bool writing_now = total > 0 && total < whole_output * 9 / 10;
    ::kill(game.pid(), SIGKILL);
    const int status = game.wait();
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) ++ended_early;
    if (writing_now) ++while_writing;
    if (game.nonblocking()) ++left_set;
  }
  std::cout << kKills << " kills from " << earliest / 1000 << " to " << longest / 1000 << " ms, " << while_writing
            << " while output came, " << left_set << " left O_NONBLOCK on the shared description (seed " << seed
            << ")\n";
  EXPECT_EQ(left_set, 0) << "seed " << seed;
  EXPECT_EQ(ended_early, 0) << "the game ended before its kill";
  EXPECT_GT(while_writing, kKills / 4) << "too few kills fell while the game wrote to test much";
}

}  // namespace
}  // namespace quelmoth::testing

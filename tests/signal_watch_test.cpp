// The signal watch: its wake pipe never blocks, a lost terminal counts as
// its hang-up, and the crash handler when the stack itself is gone still
// gets the terminal's restore sequence out before the game dies.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/terminal/tty/signal_watch.h"

namespace quelmoth {
namespace {

// The terminal's input fails before its hang-up signal arrives: the game
// still ends by the signal, unless whoever started it ignored the signal.
TEST(HangUp, ALostTerminalCountsAsTheSignalUnlessItWasIgnoredAtStart) {
  struct sigaction before {};
  sigaction(SIGHUP, nullptr, &before);
  for (bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "ignored at start" : "at its default");
    signal(SIGHUP, ignored ? SIG_IGN : SIG_DFL);
    {
      SignalWatch watch;
      EXPECT_EQ(watch.ending(), 0);
      EXPECT_EQ(watch.hang_up(), ignored ? 0 : SIGHUP);
      EXPECT_EQ(watch.ending(), ignored ? 0 : SIGHUP);
      EXPECT_EQ(watch.any_pending(), !ignored);
    }
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, ignored ? SIG_IGN : SIG_DFL) << "the disposition from before is back";
  }
  // A signal that came first stays the one that ends the game.
  signal(SIGHUP, SIG_DFL);
  {
    SignalWatch watch;
    raise(SIGTERM);
    EXPECT_EQ(watch.hang_up(), SIGTERM);
  }
  sigaction(SIGHUP, &before, nullptr);
}

// The self-pipe that wakes the game's wait: neither end blocks (a handler
// must not hang on a full pipe, take() reads until it is empty) and
// neither passes to a program started from the game. The write end has
// no accessor; it is the other descriptor of the same pipe.
TEST(WakePipe, NeitherEndBlocksOrPassesToAProgram) {
  SignalWatch watch;
  struct stat read_end {};
  ASSERT_EQ(fstat(watch.wake_fd(), &read_end), 0);
  std::vector<int> ends = {watch.wake_fd()};
  for (int fd = 0; fd < 1024; ++fd) {
    struct stat st {};
    if (fd != watch.wake_fd() && fstat(fd, &st) == 0 && st.st_dev == read_end.st_dev &&
        st.st_ino == read_end.st_ino)
      ends.push_back(fd);
  }
  ASSERT_EQ(ends.size(), 2u) << "the pipe's two ends";
  for (int fd : ends) {
    ASSERT_NE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "end " << fd << " blocks";
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "end " << fd << " passes to a program";
  }
  // More arrivals than the pipe holds bytes (64 KiB on Linux): the wake
  // bytes it has no room for are dropped, the arrival is kept.
  for (int i = 0; i < 100000; ++i) raise(SIGWINCH);
  EXPECT_TRUE(watch.take(SIGWINCH));
  EXPECT_FALSE(watch.take(SIGWINCH)) << "take() drained the pipe and the flag";
}

// (Under AddressSanitizer, which keeps a signal stack of its own, this
// passes even without ours; the plain build tells.)
// Deep enough to overflow any stack (the depth never comes back round to
// -1); the volatile frame keeps the compiler from turning it into a loop.
int recurse(int depth) {
  if (depth == -1) return 0;
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  return recurse(depth + 1) + frame[0];
}

TEST(CrashHandler, AStackOverflowStillRestoresTheTerminal) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string restore = "\x1b[0m\x1b[r\x1b[?25h";
  pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    SignalWatch watch;
    SignalWatch::set_crash_restore(ends[1], termios{}, restore);
    _exit(recurse(0));
  }
  close(ends[1]);
  std::string received;
  char buffer[64];
  ssize_t n;
  while ((n = read(ends[0], buffer, sizeof buffer)) > 0) received.append(buffer, static_cast<std::size_t>(n));
  close(ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_EQ(received, restore);
}

}  // namespace
}  // namespace quelmoth

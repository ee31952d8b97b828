// Standard error while the game runs: off the terminal, back afterwards;
// left alone when it does not go to a terminal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/terminal/tty/quiet_standard_error.h"

namespace quelmoth {
namespace {

// Everything that can be read from `fd` without waiting.
std::string drain(int fd) {
  std::string text;
  char buffer[256];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 50) > 0) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

void say(std::string_view text) { [[maybe_unused]] ssize_t n = write(STDERR_FILENO, text.data(), text.size()); }

struct Sink {
  const char* name;
  bool terminal;
  const char* seen;  // what reaches the other end of standard error
};

TEST(QuietStandardError, OffTheTerminalWhileItLivesAndLeavesOtherSinksAlone) {
  const Sink sinks[] = {
      {"a terminal", true, "after\n"},
      {"a pipe", false, "during\nafter\n"},
  };
  for (const Sink& sink : sinks) {
    SCOPED_TRACE(sink.name);
    int reader = -1, writer = -1;
    if (sink.terminal) {
      ASSERT_EQ(openpty(&reader, &writer, nullptr, nullptr, nullptr), 0);
      termios raw{};
      tcgetattr(writer, &raw);
      cfmakeraw(&raw);
      tcsetattr(writer, TCSANOW, &raw);
    } else {
      int ends[2];
      ASSERT_EQ(pipe(ends), 0);
      reader = ends[0];
      writer = ends[1];
    }
    const int saved = dup(STDERR_FILENO);
    dup2(writer, STDERR_FILENO);
    {
      QuietStandardError quiet;
      say("during\n");
    }
    say("after\n");
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(writer);
    EXPECT_EQ(drain(reader), sink.seen);
    close(reader);
  }
}

}  // namespace
}  // namespace quelmoth

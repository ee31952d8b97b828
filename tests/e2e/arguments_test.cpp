// The shipped program's --help, --version and a mistyped argument: each
// answers at once, on the right stream and with its exit status, and leaves
// the terminal as it was, in a terminal and in a pipe with TERM unset.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pty_harness.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;

struct Case {
  std::string argument;
  std::string_view output;  // standard output
  std::string_view error;   // standard error
  int exit_status;
};

const Case kCases[] = {
    {"--help",
     "Usage: quelmoth [--help | --version]    the manual page: man 6 quelmoth\n"
     "Keys: b buy, s sell, p produce, n next day, v save, l load, Esc quit\n",
     "", 0},
    {"--version", "quelmoth " QUELMOTH_VERSION "\n", "", 0},
    {"--hepl", "", "quelmoth: unknown argument '--hepl'; try 'quelmoth --help'\n", 2},
};

// The terminal turns each line end into CR LF.
std::string as_shown(std::string_view text) {
  std::string shown;
  for (char c : text) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

TEST(Arguments, AnswerInATerminalAndLeaveItAsItWas) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.argument);
    Launch launch;
    launch.arguments = {c.argument};
    PtyProgram program(QUELMOTH_BINARY, 80, 25, {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp"},
                       "$ quelmoth\r\n", launch);
    int status = program.wait_exit(5s);
    if (status < 0) {
      ADD_FAILURE() << "still running: the argument started the game";
      continue;
    }
    EXPECT_EQ(status, c.exit_status);
    EXPECT_TRUE(same_settings(program.settings(), program.settings_before()));
    // Both streams reach the one terminal; nothing else does: no escape
    // sequence, no clear, no intro.
    EXPECT_EQ(program.output(), as_shown(std::string(c.error) + std::string(c.output)));
    EXPECT_EQ(program.row_trimmed(1), "$ quelmoth") << "what the terminal showed stays";
  }
}

struct Ran {
  int exit_status = -1;
  std::string output, error;
};

// Runs the program with `argument`, standard input from /dev/null, its two
// output streams into pipes, and an environment without TERM.
Ran run_in_pipes(const std::string& argument) {
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::string program = QUELMOTH_BINARY;
  std::string arg = argument, lang = "LANG=C.UTF-8";
  char* argv[] = {program.data(), arg.data(), nullptr};
  char* envp[] = {lang.data(), nullptr};
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  Ran ran;
  pollfd fds[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[] = {&ran.output, &ran.error};
  int open_streams = spawned == 0 ? 2 : 0;
  while (open_streams > 0 && poll(fds, 2, 5000) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      char buffer[512];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        fds[i].fd = -1;  // poll skips it from now on
        --open_streams;
      }
    }
  }
  close(out[0]);
  close(err[0]);
  int raw = 0;
  if (spawned == 0 && waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) ran.exit_status = WEXITSTATUS(raw);
  return ran;
}

TEST(Arguments, AnswerInAPipeWithTermUnset) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.argument);
    Ran ran = run_in_pipes(c.argument);
    EXPECT_EQ(ran.exit_status, c.exit_status);
    EXPECT_EQ(ran.output, c.output);
    EXPECT_EQ(ran.error, c.error);
  }
}

TEST(Arguments, AnAnswerThatCannotBeWrittenFails) {
  for (const char* argument : {"--help", "--version"}) {
    SCOPED_TRACE(argument);
    std::string command = std::string(QUELMOTH_BINARY) + " " + argument + " >/dev/full 2>/dev/null";
    int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
  }
}

}  // namespace
}  // namespace quelmoth::testing

#include "tests/e2e/sleeping_calls.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace quelmoth::testing {
namespace {

enum class Sleep { Write, Poll, Ppoll };

// The call's number while the process sleeps in one, or -1.
long sleeping_in(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream stat_file(proc + "/stat");
  std::stringstream stat;
  stat << stat_file.rdbuf();
  const std::string all = stat.str();
  const std::size_t name_end = all.rfind(')');
  if (name_end == std::string::npos || name_end + 2 >= all.size() || all[name_end + 2] != 'S') return -1;
  std::ifstream file(proc + "/syscall");  // "running" while it runs
  long number = -1;
  file >> number;
  return file ? number : -1;
}

long number_of(Sleep how) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  // A full pipe: a write to it sleeps, and so does a wait for room on it.
  fcntl(fds[1], F_SETFL, O_NONBLOCK);
  static const char filler[4096] = {};
  while (write(fds[1], filler, sizeof filler) > 0) {
  }
  while (write(fds[1], filler, 1) > 0) {
  }
  fcntl(fds[1], F_SETFL, 0);
  const pid_t child = fork();
  if (child == 0) {
    pollfd room{fds[1], POLLOUT, 0};
    switch (how) {
      case Sleep::Write: {
        [[maybe_unused]] ssize_t n = write(fds[1], filler, 1);
        break;
      }
      case Sleep::Poll:
        poll(&room, 1, -1);
        break;
      case Sleep::Ppoll:
        ppoll(&room, 1, nullptr, nullptr);
        break;
    }
    _exit(0);
  }
  long number = -1;
  if (child > 0) {
    // The same call twice, a moment apart: the child has reached its sleep
    // (an emulator's start-up may wait on locks of its own first).
    long previous = -1;
    for (int tries = 0; tries < 1000 && number < 0; ++tries) {
      poll(nullptr, 0, 10);
      const long now = sleeping_in(child);
      if (now >= 0 && now == previous) number = now;
      previous = now;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(fds[0]);
  close(fds[1]);
  return number;
}

SleepingCalls read_off_children() {
  SleepingCalls calls;
  calls.write = number_of(Sleep::Write);
  for (Sleep wait : {Sleep::Poll, Sleep::Ppoll}) {
    const long number = number_of(wait);
    if (number >= 0 && (calls.waits.empty() || calls.waits.front() != number)) calls.waits.push_back(number);
  }
  return calls;
}

}  // namespace

const SleepingCalls& sleeping_calls() {
  static const SleepingCalls calls = read_off_children();
  return calls;
}

}  // namespace quelmoth::testing

/*
 * Runs a piece of a test in a forked child and brings its text report back through a pipe. The
 * child first gives up root's rights if a player is named, so the parent keeps its own. The parent
 * reads to the end of the pipe, then collects the child and adds a note if a signal killed it.
 */
#include "tests/support/child_process.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace quelmoth::testing {
namespace {

constexpr uid_t kNobody = 65534;  // the usual id, should the user database lack the name

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text, so the loop goes on from `done`.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool become(const Player& player) {
  // The user id goes last: once it is given up, the process may no longer change its groups.
  return ::setgroups(0, nullptr) == 0 && ::setgid(player.gid) == 0 && ::setuid(player.uid) == 0;
}

}  // namespace

Player test_player() {
  if (::geteuid() != 0) return {::geteuid(), ::getegid(), false};
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return {kNobody, kNobody, true};
  return {nobody->pw_uid, nobody->pw_gid, true};
}

std::string in_child(const std::function<std::string()>& body, const Player* player) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return "no pipe";
  pid_t pid = ::fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    ::close(pipe_fds[0]);
    std::string report = player && !become(*player) ? kNoPlayerRights : body();
    write_all(pipe_fds[1], report);
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string report;
  char buffer[512];
  for (;;) {
    // Reading comes before `waitpid`: a child whose report overfills the pipe would block in its
    // write while the parent waited for it.
    ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    report.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status)) return report + " (the child died by signal " + std::to_string(WTERMSIG(status)) + ")";
  return report;
}

}  // namespace quelmoth::testing

/*
 * Runs a program on the slave side of a pseudo-terminal and feeds what it writes to an emulator,
 * whose screen the tests read. Output moves only inside pump, so the screen grows stale unless a
 * test waits through wait_until or wait_exit, which pump in a loop. The constructor opens the
 * pair, records the settings and starts the child; the destructor kills what still runs. With job
 * control there are two processes: pid_ leads the session and is waited for, while job_pid_ is the
 * program that /proc is asked about.
 */
#include "tests/e2e/pty_harness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/terminal/charset/charset_converter.h"
#include "tests/e2e/sleeping_calls.h"
#include "tests/support/pty_pair.h"

namespace quelmoth::testing {
namespace {

void forward_to_program(const char* bytes, size_t len, void* user) {
  // The emulator's answers (the cursor-position report) go back as input.
  int fd = *static_cast<int*>(user);
  while (len > 0) {
    // write may take only part, so the loop goes on from there. On an error, such as a full buffer
    // on the non-blocking master, the rest is dropped; paste is the one that waits for room.
    ssize_t n = write(fd, bytes, len);
    if (n <= 0) return;
    bytes += n;
    len -= static_cast<size_t>(n);
  }
}

[[noreturn]] void exec_program(const std::string& program, std::vector<std::string>& env,
                               std::vector<std::string>& arguments) {
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  execve(program.c_str(), argv.data(), envp.data());
  // Reached only when execve failed. _exit leaves the test process's exit handlers and buffered
  // output alone, of which this child holds a copy.
  _exit(127);
}

// In the child that leads the terminal's session: starts the program as a
// foreground job, the way a shell does, and ends as the program ended.
[[noreturn]] void run_as_job(const std::string& program, std::vector<std::string>& env,
                             std::vector<std::string>& arguments, int report_fd) {
  pid_t job = fork();
  if (job == 0) {
    // Taking the foreground from a background group needs SIGTTOU ignored.
    signal(SIGTTOU, SIG_IGN);
    // Parent and child both set the group, so it exists whichever of them runs first.
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    // An ignored signal stays ignored across exec, so the program would inherit it without this.
    signal(SIGTTOU, SIG_DFL);
    exec_program(program, env, arguments);
  }
  setpgid(job, job);
  // The test process is the job's grandparent and cannot learn this pid from its own fork.
  [[maybe_unused]] ssize_t n = write(report_fd, &job, sizeof job);
  close(report_fd);
  int raw = 0;
  while (waitpid(job, &raw, 0) < 0 && errno == EINTR) {
  }
  // A job ended by signal 9 becomes exit status 137. The leader itself exits normally, so
  // wait_exit then records no ending signal.
  _exit(WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw));
}

}  // namespace

PtyProgram::PtyProgram(const std::string& program, int columns, int rows, std::vector<std::string> env,
                       std::string_view preload, Launch launch)
    : term_(columns, rows) {
  // The game keeps standard error off its screen, so a sanitizer's report
  // would be lost: it goes to a file instead, printed when the test ends.
  char folder[] = "/tmp/quelmoth-reports-XXXXXX";
  // Without a folder report_folder_ stays empty, and print_reports does nothing.
  if (mkdtemp(folder) != nullptr) {
    report_folder_ = folder;
    env.push_back("ASAN_OPTIONS=log_path=" + report_folder_ + "/report");
    env.push_back("UBSAN_OPTIONS=print_stacktrace=1:log_path=" + report_folder_ + "/report");
  }
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(columns);
  ws.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
  term_.on_answer([this](std::string_view answer) { forward_to_program(answer.data(), answer.size(), &master_); });
  // Goes to the emulator alone, as text that stood on the screen before the program started.
  term_.feed(preload);
  if (!launch.charset.empty()) {
    // The target charset comes first, then the source, as in iconv_open.
    to_utf8_ = std::make_unique<CharsetConverter>("UTF-8", launch.charset);
    from_utf8_ = std::make_unique<CharsetConverter>(launch.charset, "UTF-8");
    if (!to_utf8_->valid() || !from_utf8_->valid()) throw std::runtime_error("iconv lacks " + launch.charset);
  }

  int report[2] = {-1, -1};
  if (launch.job_control && pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  if (!launch.typed_ahead.empty()) {
    termios quiet{};
    tcgetattr(slave_, &quiet);
    // With ECHO on, the terminal would write the typed bytes back, and they would appear as
    // output.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(slave_, TCSANOW, &quiet);
    send(launch.typed_ahead);
  }
  // Taken after the echo change and before the fork, so these are the settings the program finds.
  tcgetattr(slave_, &before_);
  stty_before_ = stty_g();
  pid_ = fork();
  if (pid_ == 0) {
    // Only a session leader without a terminal can take one as its controlling terminal, so setsid
    // comes before TIOCSCTTY.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, 0);
    dup2(slave_, 1);
    dup2(slave_, 2);
    // A copy of the master left open in the child would keep the terminal from hanging up when the
    // test closes its own.
    close(master_);
    if (slave_ > 2) close(slave_);
    // As a terminal starts its shell, whatever started the tests: a
    // background job of a script ignores Ctrl-C and its kin, and the game
    // keeps what it was started ignoring.
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM})
      signal(sig, SIG_DFL);
    // The signal mask also survives exec, so a signal blocked in the test process would stay
    // blocked in the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Has to follow the loop above, which sets SIGHUP back to its default.
    if (launch.ignore_hangup) signal(SIGHUP, SIG_IGN);
    if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0) _exit(127);
    if (launch.job_control) {
      close(report[0]);
      run_as_job(program, env, launch.arguments, report[1]);
    }
    exec_program(program, env, launch.arguments);
  }
  job_pid_ = pid_;
  if (launch.job_control) {
    // While this copy of the write end is open, the read below could not see the pipe end if the
    // child died before reporting. In that case job_pid_ stays pid_.
    close(report[1]);
    pid_t job = -1;
    if (read(report[0], &job, sizeof job) == sizeof job) job_pid_ = job;
    close(report[0]);
  }
  // pump reads until nothing is left, and a blocking master would make its last read wait.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
  // Once status_ is set the child has been reaped, and its pid may belong to another process.
  if (pid_ > 0 && status_ < 0) {
    if (job_pid_ != pid_) kill(job_pid_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // After the kill, when nothing more is added to the reports.
  print_reports();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PtyProgram::send(std::string_view bytes) { forward_to_program(bytes.data(), bytes.size(), &master_); }

int PtyProgram::unread() const {
  int n = 0;
  ioctl(slave_, FIONREAD, &n);
  return n;
}

void PtyProgram::print_reports() {
  if (report_folder_.empty()) return;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(report_folder_, ignored)) {
    std::ifstream file(entry.path());
    std::cerr << "The program's sanitizer report (" << entry.path().filename().string() << "):\n"
              << file.rdbuf() << "\n";
    // Fails the test even when its own checks passed.
    ADD_FAILURE() << "the program reported an error; see above";
  }
  std::filesystem::remove_all(report_folder_, ignored);
}

bool PtyProgram::paste(std::string_view bytes, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN && std::chrono::steady_clock::now() < deadline) {
      pollfd p{master_, POLLOUT, 0};
      poll(&p, 1, 10);
      // The program may itself be stuck writing to a full terminal and so not reading; taking its
      // output lets it go on.
      pump(0);
    } else {
      return false;
    }
  }
  return true;
}

void PtyProgram::type(std::string_view utf8) {
  if (!from_utf8_) return send(utf8);
  auto bytes = from_utf8_->convert_whole(utf8);
  if (!bytes) throw std::runtime_error("the terminal's charset cannot type that");
  send(*bytes);
}

void PtyProgram::show(std::string_view utf8) { term_.feed(utf8); }

void PtyProgram::close_terminal() {
  close(master_);
  // Makes pump merely sleep and keeps the destructor from closing the descriptor twice.
  master_ = -1;
}

void PtyProgram::pump(int timeout_ms) {
  if (master_ < 0 || !reading_) {
    poll(nullptr, 0, timeout_ms);
    return;
  }
  pollfd p{master_, POLLIN, 0};
  if (reading_rate_ > 0) {
    // Sleeps the full time: with output pending, a poll on the master would return at once, before
    // the allowance had grown.
    poll(nullptr, 0, timeout_ms);
  } else if (poll(&p, 1, timeout_ms) <= 0) {
    return;
  }
  char buffer[65536];
  for (;;) {
    std::size_t most = sizeof buffer;
    if (reading_rate_ > 0) {
      // What the rate allows since the last read, a little at a time.
      const auto now = std::chrono::steady_clock::now();
      // The allowance grows with elapsed time up to a tenth of a second's worth: at a rate of 1000
      // bytes a second, at most 100 are saved up. Less than one whole byte ends this round.
      read_allowance_ = std::min<double>(
          read_allowance_ + std::chrono::duration<double>(now - allowance_since_).count() * reading_rate_,
          reading_rate_ / 10.0);
      allowance_since_ = now;
      most = std::min(most, static_cast<std::size_t>(read_allowance_));
      if (most == 0) return;
    }
    ssize_t n = read(master_, buffer, most);
    if (n <= 0) return;
    read_allowance_ -= static_cast<double>(n);
    // Kept as the program wrote it; only the emulator gets the text converted to UTF-8.
    output_.append(buffer, static_cast<size_t>(n));
    const std::string_view read(buffer, static_cast<size_t>(n));
    term_.feed(to_utf8_ ? to_utf8_->convert_stream(read) : std::string(read));
  }
}

bool PtyProgram::wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Pumps before it asks, so done sees fresh output and is asked at least once even with a limit
    // of zero.
    pump(20);
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
}

bool PtyProgram::wait_for_text(int row, std::string_view utf8, std::chrono::milliseconds limit) {
  return wait_until([&] { return row_text(row).find(utf8) != std::string::npos; }, limit);
}

bool PtyProgram::wait_for_screen(int row, std::string_view utf8, std::chrono::milliseconds limit) {
  if (!wait_for_text(row, utf8, limit)) return false;
  // Quiet for 200 ms and asleep: the game is waiting for a key. (Quiet
  // alone may be a game that a busy machine has not run for a while.)
  std::size_t seen = output_.size();
  auto quiet_since = std::chrono::steady_clock::now();
  // New output restarts the 200 ms, and the text is looked for again because later output may have
  // overwritten it. This wait has its own limit, so the whole call can take twice the given one.
  return wait_until(
      [&] {
        if (output_.size() != seen) {
          seen = output_.size();
          quiet_since = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - quiet_since >= std::chrono::milliseconds(200) &&
               process_state() != 'R' && row_text(row).find(utf8) != std::string::npos;
      },
      limit);
}

int PtyProgram::wait_exit(std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (status_ < 0) {
    // A program blocked on a full terminal could not exit, so its output is taken while waiting.
    // On a timeout status_ stays negative and the call can be repeated.
    pump(20);
    int raw = 0;
    pid_t r = waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      ending_signal_ = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return -1;
  }
  // Collects what was written just before the exit.
  pump(0);
  return status_;
}

char PtyProgram::process_state() const {
  std::ifstream stat("/proc/" + std::to_string(job_pid_) + "/stat");
  std::stringstream text;
  text << stat.rdbuf();
  // pid (comm) state ...: the name may hold blanks and parentheses.
  std::string all = text.str();
  // The last parenthesis closes the name: in "12 (a) b) S" the state stands two characters behind
  // it. If the process is gone, the text is empty and the answer 0.
  std::size_t close_paren = all.rfind(')');
  if (close_paren == std::string::npos || close_paren + 2 >= all.size()) return 0;
  return all[close_paren + 2];
}

bool PtyProgram::wait_for_state(char state, std::chrono::milliseconds limit) {
  return wait_until([&] { return process_state() == state; }, limit);
}

std::string PtyProgram::row_trimmed(int row) const {
  std::string text = row_text(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool PtyProgram::screen_contains(std::string_view utf8) const {
  for (int r = 1; r <= term_.rows(); ++r)
    if (row_text(r).find(utf8) != std::string::npos) return true;
  return false;
}

std::pair<int, int> PtyProgram::cursor() const {
  const Position at = term_.cursor();
  return {at.column, at.row};
}

termios PtyProgram::settings() const {
  termios t{};
  tcgetattr(slave_, &t);
  return t;
}

void PtyProgram::fill_output() { fill_output_of(master_); }

bool PtyProgram::held_back() const {
  // Judged by the game itself, not by a look at the buffer: a descriptor
  // opened now may see room that the kernel freed (moving the bytes on to
  // the reading side) without waking the game, which sleeps on.
  if (process_state() != 'S') return false;
  const std::string proc = "/proc/" + std::to_string(job_pid_);
  // /proc/PID/syscall: the call's number in decimal, then its arguments in hex.
  std::ifstream file(proc + "/syscall");
  long number = -1;
  unsigned long first = 0, second = 0;
  // For a process on the processor the file holds a word instead of a number, so the extraction
  // fails and the answer is false.
  file >> number >> std::hex >> first >> second;
  if (!file) return false;
  const auto on_terminal = [&](unsigned long fd) {
    std::error_code error;
    const auto target = std::filesystem::read_symlink(proc + "/fd/" + std::to_string(fd), error);
    return !error && target == ptsname(master_);
  };
  // A write to the terminal sleeps only while the buffer has no room.
  const SleepingCalls& calls = sleeping_calls();
  if (number == calls.write) return on_terminal(first);
  if (std::find(calls.waits.begin(), calls.waits.end(), number) == calls.waits.end()) return false;
  // A poll: held back when one of its descriptors is the terminal, waited on for room.
  constexpr unsigned long kMostDescriptors = 16;
  // For a poll, first is the address of the descriptor array and second its length, which must fit
  // the local array.
  if (second == 0 || second > kMostDescriptors) return false;
  pollfd fds[kMostDescriptors];
  const int memory = open((proc + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
  if (memory < 0) return false;
  const auto size = static_cast<ssize_t>(second * sizeof(pollfd));
  // The address belongs to the program's memory, so it serves as the offset in its mem file. A
  // short read counts as not held back.
  const bool read_all = pread(memory, fds, static_cast<std::size_t>(size), static_cast<off_t>(first)) == size;
  close(memory);
  if (!read_all) return false;
  return std::any_of(fds, fds + second, [&](const pollfd& p) {
    // poll ignores entries with a negative descriptor, so they are passed over here too.
    return p.fd >= 0 && (p.events & POLLOUT) && on_terminal(static_cast<unsigned long>(p.fd));
  });
}

std::string PtyProgram::stty_g() const {
  int out[2] = {-1, -1};
  if (pipe2(out, O_CLOEXEC) != 0) return "<no pipe>";
  pid_t child = fork();
  if (child == 0) {
    // stty reports on the terminal that is its standard input.
    dup2(slave_, 0);
    dup2(out[1], 1);
    execlp("stty", "stty", "-g", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Otherwise the read loop would wait forever for an end that this copy holds back.
  close(out[1]);
  std::string text;
  char buffer[512];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int raw = 0;
  waitpid(child, &raw, 0);
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return "<stty failed>";
  return text;
}

long PtyProgram::peak_memory_kb() const {
  std::ifstream status("/proc/" + std::to_string(job_pid_) + "/status");
  std::string line;
  // VmHWM is the peak resident size in kB, and 6 is the length of the label. A process that has
  // ended has no such line, which gives -1.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void PtyProgram::resize(int columns, int rows) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(columns);
  ws.ws_row = static_cast<unsigned short>(rows);
  // The emulator changes first, so what the program redraws on SIGWINCH meets the new size.
  term_.resize(columns, rows);
  ioctl(master_, TIOCSWINSZ, &ws);
}

bool same_settings(const termios& a, const termios& b) {
  // Compared field by field, since a memcmp of the whole struct would include padding.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace quelmoth::testing

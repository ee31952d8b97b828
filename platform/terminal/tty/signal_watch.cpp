#include "platform/terminal/tty/signal_watch.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quelmoth {
namespace {

constexpr std::array<int, 7> kWatched = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array<int, 5> kCrashes = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};
constexpr int kSignalCount = 65;

// Lock-free atomics are async-signal-safe, and exchange() takes a flag
// without losing an arrival in between.
std::atomic<bool> g_pending[kSignalCount] = {};
std::atomic<bool> g_any{false};
static_assert(std::atomic<bool>::is_always_lock_free);
int g_wake_write = -1;

// The program's handlers from before, for the destructor.
struct sigaction g_before_watched[kWatched.size()];
struct sigaction g_before_crashes[kCrashes.size()];

// Filled before the handlers go in; read only by the crash handler.
int g_crash_fd = -1;
termios g_crash_settings{};
char g_crash_bytes[256];
std::size_t g_crash_length = 0;
std::atomic<bool> g_crash_armed{false};

void on_signal(int sig) {
  int saved_errno = errno;
  if (sig > 0 && sig < kSignalCount) g_pending[sig] = true;
  g_any = true;
  if (g_wake_write >= 0) {
    char byte = 0;
    [[maybe_unused]] ssize_t n = write(g_wake_write, &byte, 1);
  }
  errno = saved_errno;
}

void on_crash(int sig) {
  if (g_crash_armed.exchange(false)) {
    [[maybe_unused]] ssize_t n = write(g_crash_fd, g_crash_bytes, g_crash_length);
    tcsetattr(g_crash_fd, TCSANOW, &g_crash_settings);
  }
  // SA_RESETHAND has put the default action back: a fault happens again
  // when the handler returns, a signal sent from outside is pending again.
  raise(sig);
}

void install(int sig, void (*handler)(int), int flags, struct sigaction* before) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, before);
}

}  // namespace

SignalWatch::SignalWatch() {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0) g_wake_write = pipe_[1];
  for (std::size_t i = 0; i < kWatched.size(); ++i) {
    int sig = kWatched[i];
    sigaction(sig, nullptr, &g_before_watched[i]);
    // Started under nohup: the player asked to outlive the terminal's
    // hang-up; the lost terminal then ends the game through its input.
    if (sig == SIGHUP && g_before_watched[i].sa_handler == SIG_IGN) continue;
    install(sig, on_signal, SA_RESTART, nullptr);
  }
  for (std::size_t i = 0; i < kCrashes.size(); ++i)
    install(kCrashes[i], on_crash, SA_RESETHAND, &g_before_crashes[i]);
  signal(SIGPIPE, SIG_IGN);
  // A file-size limit must fail a save with EFBIG, not end the game.
  signal(SIGXFSZ, SIG_IGN);
}

SignalWatch::~SignalWatch() {
  for (std::size_t i = 0; i < kWatched.size(); ++i) sigaction(kWatched[i], &g_before_watched[i], nullptr);
  for (std::size_t i = 0; i < kCrashes.size(); ++i) sigaction(kCrashes[i], &g_before_crashes[i], nullptr);
  g_crash_armed = false;
  g_wake_write = -1;
  close(pipe_[0]);
  close(pipe_[1]);
}

bool SignalWatch::any_pending() const { return g_any; }

bool SignalWatch::take(int sig) {
  char drain[64];
  while (read(pipe_[0], drain, sizeof drain) > 0) {
  }
  g_any = false;
  bool was = g_pending[sig].exchange(false);
  // Another signal may still be pending; keep the summary flag honest.
  for (int s : kWatched)
    if (g_pending[s]) g_any = true;
  return was;
}

void SignalWatch::set_crash_restore(int fd, const termios& settings, const std::string& bytes) {
  g_crash_armed = false;
  g_crash_fd = fd;
  g_crash_settings = settings;
  g_crash_length = bytes.size() < sizeof g_crash_bytes ? bytes.size() : sizeof g_crash_bytes;
  std::memcpy(g_crash_bytes, bytes.data(), g_crash_length);
  g_crash_armed = true;
}

void SignalWatch::stop_self() {
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  // Continued: our handler goes back in.
  install(SIGTSTP, on_signal, SA_RESTART, nullptr);
}

}  // namespace quelmoth

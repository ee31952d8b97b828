/*
 * Turns signals into flags for the program to poll, and restores the terminal if the process
 * crashes. on_signal marks the signal, raises a summary flag and writes a byte to a pipe; take
 * drains the pipe and consumes one signal's flag. The handlers' state is global, so one
 * SignalWatch at a time can own it.
 */
#include "console/terminal/signal_watch.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quelmoth {
namespace {

constexpr std::array<int, 7> kWatched = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array<int, 5> kCrashes = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};

volatile std::sig_atomic_t g_pending[65] = {};
volatile std::sig_atomic_t g_any = 0;
int g_wake_write = -1;

// Filled before the handlers go in; read only by the crash handler.
int g_crash_fd = -1;
termios g_crash_settings{};
char g_crash_bytes[256];
std::size_t g_crash_length = 0;
volatile std::sig_atomic_t g_crash_armed = 0;

void on_signal(int sig) {
  // write may change errno, which the interrupted code may be about to read.
  int saved_errno = errno;
  if (sig > 0 && sig < 65) g_pending[sig] = 1;
  g_any = 1;
  if (g_wake_write >= 0) {
    char byte = 0;
    [[maybe_unused]] ssize_t n = write(g_wake_write, &byte, 1);
  }
  errno = saved_errno;
}

void on_crash(int sig) {
  if (g_crash_armed) {
    // Disarmed first, so a second crash during the restore does not repeat it.
    g_crash_armed = 0;
    [[maybe_unused]] ssize_t n = write(g_crash_fd, g_crash_bytes, g_crash_length);
    tcsetattr(g_crash_fd, TCSANOW, &g_crash_settings);
  }
  signal(sig, SIG_DFL);
  // With the default action back, the process still ends by the original signal.
  raise(sig);
}

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

}  // namespace

SignalWatch::SignalWatch() {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0) g_wake_write = pipe_[1];
  for (int sig : kWatched) install(sig, on_signal, SA_RESTART);
  for (int sig : kCrashes) install(sig, on_crash, SA_RESETHAND);
  signal(SIGPIPE, SIG_IGN);
  // A file-size limit must fail a save with EFBIG, not end the game.
  signal(SIGXFSZ, SIG_IGN);
}

SignalWatch::~SignalWatch() {
  // The handlers go before the pipe closes, so none can write to a closed descriptor.
  for (int sig : kWatched) signal(sig, SIG_DFL);
  for (int sig : kCrashes) signal(sig, SIG_DFL);
  g_crash_armed = 0;
  g_wake_write = -1;
  close(pipe_[0]);
  close(pipe_[1]);
}

bool SignalWatch::any_pending() const { return g_any != 0; }

bool SignalWatch::take(int sig) {
  char drain[64];
  while (read(pipe_[0], drain, sizeof drain) > 0) {
  }
  // Cleared before the flags are read, so a signal arriving meanwhile can set it again.
  g_any = 0;
  bool was = g_pending[sig] != 0;
  g_pending[sig] = 0;
  // Another signal may still be pending; keep the summary flag honest.
  for (int s : kWatched)
    if (g_pending[s]) g_any = 1;
  return was;
}

void SignalWatch::set_crash_restore(int fd, const termios& settings, const std::string& bytes) {
  // Disarmed while the fields change, so a crash midway cannot use a half-written set.
  g_crash_armed = 0;
  g_crash_fd = fd;
  g_crash_settings = settings;
  g_crash_length = bytes.size() < sizeof g_crash_bytes ? bytes.size() : sizeof g_crash_bytes;
  std::memcpy(g_crash_bytes, bytes.data(), g_crash_length);
  g_crash_armed = 1;
}

void SignalWatch::stop_self() {
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  // Continued: our handler goes back in.
  install(SIGTSTP, on_signal, SA_RESTART);
}

}  // namespace quelmoth

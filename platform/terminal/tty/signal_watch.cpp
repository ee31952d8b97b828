#include "platform/terminal/tty/signal_watch.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <vector>

namespace quelmoth {
namespace {

// Signals whose default action ends the process and that someone sends:
// the break key, the usual requests to end, the terminal's hang-up, and
// every other one whose default would leave the terminal raw (the last
// two are Linux's). The real-time signals end a process too; they are
// added at run time where the system has them.
constexpr std::array kEnding = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals the game answers and goes on.
constexpr std::array kAnswered = {SIGTSTP, SIGCONT, SIGWINCH};
// Faults: the handler restores the terminal itself.
constexpr std::array kCrashes = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr int kSignalCount = 65;

// Lock-free atomics are async-signal-safe, and exchange() takes a flag
// without losing an arrival in between.
std::atomic<bool> g_pending[kSignalCount] = {};
std::atomic<bool> g_any{false};
std::atomic<int> g_ending{0};
static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);
int g_wake_write = -1;
// SIGHUP was not ignored at start, so the watch catches it.
bool g_hang_up_watched = false;

// Filled before the handlers go in; read only by the crash handler.
int g_crash_fd = -1;
termios g_crash_settings{};
char g_crash_bytes[256];
std::size_t g_crash_length = 0;
std::atomic<bool> g_crash_armed{false};

// A stack overflow leaves no stack to run the crash handler on.
alignas(16) char g_crash_stack[64 * 1024];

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

void on_ending_signal(int sig) {
  int expected = 0;
  g_ending.compare_exchange_strong(expected, sig);  // the first one counts
  on_signal(sig);
}

void on_crash(int sig) {
  if (g_crash_armed.exchange(false)) {
    [[maybe_unused]] ssize_t n = write(g_crash_fd, g_crash_bytes, g_crash_length);
    tcsetattr(g_crash_fd, TCSANOW, &g_crash_settings);
  }
  // SA_RESETHAND has put the default action back: a fault happens again
  // when the handler returns, a signal sent from outside is pending again.
  // Should raise fail, returning is all a handler can do.
  (void)raise(sig);
}

// Every signal the watch catches and that someone may send: what new
// threads block.
std::vector<int> watched_signals() {
  std::vector<int> all(kEnding.begin(), kEnding.end());
#ifdef SIGRTMIN
  for (int sig = SIGRTMIN; sig <= SIGRTMAX && sig < kSignalCount; ++sig) all.push_back(sig);
#endif
  all.insert(all.end(), kAnswered.begin(), kAnswered.end());
  return all;
}

bool is_ending(int sig) {
  for (int s : kEnding)
    if (s == sig) return true;
#ifdef SIGRTMIN
  return sig >= SIGRTMIN && sig <= SIGRTMAX;
#else
  return false;
#endif
}

// The self-pipe, both ends close-on-exec and non-blocking: a full pipe
// must not stall the handler, and a program started meanwhile must not
// inherit it. Without pipe2 the flags follow the pipe: the game makes its
// watch before it starts any thread, so no program can start in between.
bool open_wake_pipe(int ends[2]) {
#ifdef QUELMOTH_WITH_PIPE2
  return pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0;
#else
  if (pipe(ends) != 0) return false;
  for (int i = 0; i < 2; ++i) {
    const int flags = fcntl(ends[i], F_GETFL);
    if (flags < 0 || fcntl(ends[i], F_SETFL, flags | O_NONBLOCK) != 0 || fcntl(ends[i], F_SETFD, FD_CLOEXEC) != 0) {
      close(ends[0]);
      close(ends[1]);
      ends[0] = ends[1] = -1;
      return false;
    }
  }
  return true;
#endif
}

struct Saved {
  int sig;
  struct sigaction before;
};
// The program's handlers from before, for the destructor.
std::vector<Saved> g_before;

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  struct sigaction before {};
  sigaction(sig, &sa, &before);
  g_before.push_back({sig, before});
}

}  // namespace

SignalWatch::SignalWatch() {
  if (open_wake_pipe(pipe_)) g_wake_write = pipe_[1];
  g_ending = 0;
  g_any = false;
  for (auto& pending : g_pending) pending = false;
  g_hang_up_watched = false;
  stack_t alternate{};
  alternate.ss_sp = g_crash_stack;
  alternate.ss_size = sizeof g_crash_stack;
  sigaltstack(&alternate, nullptr);

  for (int sig : watched_signals()) {
    struct sigaction before {};
    sigaction(sig, nullptr, &before);
    // Ignored when we started (nohup, a background job of a script):
    // whoever started the game asked for that. A terminal lost under nohup
    // ends the game through its input.
    if (before.sa_handler == SIG_IGN) continue;
    // A signal that ends the game must not restart a write blocked on a
    // terminal that does not read: it gives way at once. The others (a
    // resize, Ctrl-Z) wait for the game's next wait, and the system calls
    // of a save go on as if nothing had happened.
    if (is_ending(sig)) {
      install(sig, on_ending_signal, 0);
      if (sig == SIGHUP) g_hang_up_watched = true;
    } else {
      install(sig, on_signal, SA_RESTART);
    }
  }
  for (int sig : kCrashes) install(sig, on_crash, static_cast<int>(SA_RESETHAND | SA_ONSTACK));
  // signal() fails only for a number that is no signal; these are signals.
  (void)signal(SIGPIPE, SIG_IGN);
  // A file-size limit must fail a save with EFBIG, not end the game.
  (void)signal(SIGXFSZ, SIG_IGN);
}

SignalWatch::~SignalWatch() {
  for (auto it = g_before.rbegin(); it != g_before.rend(); ++it) sigaction(it->sig, &it->before, nullptr);
  g_before.clear();
  g_crash_armed = false;
  g_hang_up_watched = false;
  g_wake_write = -1;
  close(pipe_[0]);
  close(pipe_[1]);
}

bool SignalWatch::any_pending() const { return g_any; }

int SignalWatch::ending() const { return g_ending; }

int SignalWatch::ending_seen() { return g_ending; }

bool SignalWatch::take(int sig) {
  char drain[64];
  while (read(pipe_[0], drain, sizeof drain) > 0) {
  }
  g_any = false;
  bool was = g_pending[sig].exchange(false);
  // Another signal may still be pending; keep the summary flag honest.
  for (int s : kAnswered)
    if (g_pending[s]) g_any = true;
  if (g_ending != 0) g_any = true;
  return was;
}

int SignalWatch::hang_up() {
  if (g_hang_up_watched) {
    int expected = 0;
    g_ending.compare_exchange_strong(expected, SIGHUP);
    g_any = true;
  }
  return g_ending;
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
  // Neither fails for a signal that exists; if the stop did not come, the
  // game goes on as it was.
  (void)signal(SIGTSTP, SIG_DFL);
  (void)raise(SIGTSTP);
  // Continued: our handler goes back in.
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &sa, nullptr);
}

void SignalWatch::end_by(int sig) {
  if (sig == SIGQUIT) {
    rlimit no_core{0, 0};
    getrlimit(RLIMIT_CORE, &no_core);
    no_core.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &no_core);
  }
  // Whatever fails here, the _exit below still ends the game.
  (void)signal(sig, SIG_DFL);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  pthread_sigmask(SIG_UNBLOCK, &just_this, nullptr);
  (void)raise(sig);
  _exit(128 + sig);  // only if the signal did not end us after all
}

SignalsBlockedForNewThreads::SignalsBlockedForNewThreads() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int sig : watched_signals()) sigaddset(&blocked, sig);
  pthread_sigmask(SIG_BLOCK, &blocked, &before_);
}

SignalsBlockedForNewThreads::~SignalsBlockedForNewThreads() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace quelmoth

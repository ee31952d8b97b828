#include "platform/sdl/ending_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace quelmoth {
namespace {

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr char kSignalCame = 's';
constexpr char kStop = 'q';

volatile std::sig_atomic_t arrived_signal = 0;
volatile std::sig_atomic_t wake_fd = -1;
std::array<struct sigaction, kEndingSignals.size()> previous{};

extern "C" void on_ending_signal(int sig) {
  const int saved_errno = errno;
  if (arrived_signal == 0) arrived_signal = sig;
  const char byte = kSignalCame;
  // A full pipe has a wake-up in it already.
  if (wake_fd >= 0) (void)!write(wake_fd, &byte, 1);
  errno = saved_errno;
}

}  // namespace

EndingSignals::EndingSignals(std::uint32_t wake_event) {
  if (pipe(pipe_) != 0) throw std::runtime_error("no pipe for the signals");
  for (int fd : pipe_) (void)fcntl(fd, F_SETFD, FD_CLOEXEC);
  (void)fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
  arrived_signal = 0;
  wake_fd = pipe_[1];
  // The relay takes no signal, so that each interrupts the game's thread
  // or SDL's, never a read that would then start over.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  relay_ = std::thread([this, wake_event] { relay(wake_event); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);

  struct sigaction action {};
  action.sa_handler = on_ending_signal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previous[i]);
    // One ignored when the game started (nohup's hang-up, a background
    // job's Ctrl-C) stays ignored, as for any program.
    if (previous[i].sa_handler == SIG_IGN) continue;
    sigaction(kEndingSignals[i], &action, nullptr);
  }
}

EndingSignals::~EndingSignals() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &previous[i], nullptr);
  wake_fd = -1;
  const char byte = kStop;
  while (write(pipe_[1], &byte, 1) < 0 && errno == EINTR) {
  }
  relay_.join();
  close(pipe_[0]);
  close(pipe_[1]);
}

int EndingSignals::arrived() const { return arrived_signal; }

void EndingSignals::relay(std::uint32_t wake_event) {
  for (;;) {
    char byte = 0;
    const ssize_t got = read(pipe_[0], &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || byte == kStop) break;
    SDL_Event event{};
    event.type = wake_event;
    SDL_PushEvent(&event);
  }
  // SDL keeps per-thread data for the threads it did not start itself.
  SDL_TLSCleanup();
}

void EndingSignals::end_by(int sig) {
  if (sig == SIGQUIT) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
  }
  (void)signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  (void)raise(sig);
  _exit(128 + sig);  // should the signal not end us after all
}

}  // namespace quelmoth

#pragma once
// A pseudo-terminal whose program side is the test process itself, for
// tests that run the real terminal code in-process.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace quelmoth::testing {

// Writes filler through `fd`, a non-blocking descriptor of a terminal's
// program side beside its program's, until the terminal's output buffer is
// full: the program's next write finds no room until the master side reads.
inline void fill_output_through(int fd) {
  // Large pieces first, then single bytes into what room is left. The
  // kernel hands what was written on to the reading side a moment later,
  // in the background, which makes room again (on a busy machine, after we
  // have stopped); so fill until a few pauses in a row leave no room.
  const std::string filler(4096, ' ');
  for (int quiet_pauses = 0; quiet_pauses < 5;) {
    bool wrote = false;
    for (std::size_t piece : {filler.size(), std::size_t{1}})
      while (write(fd, filler.data(), piece) > 0) wrote = true;
    quiet_pauses = wrote ? 0 : quiet_pauses + 1;
    poll(nullptr, 0, 10);
  }
}

// A descriptor of its own onto the program side of the terminal whose
// master side is `master`: O_NONBLOCK on the program's would change the
// program's too. -1 where it cannot be opened.
inline int open_beside(int master) { return open(ptsname(master), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }

// Fills the output buffer of the terminal whose master side is `master`.
inline void fill_output_of(int master) {
  int fd = open_beside(master);
  if (fd < 0) return;
  fill_output_through(fd);
  close(fd);
}

class PtyPair {
 public:
  PtyPair(int columns = 80, int rows = 25) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(columns);
    ws.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PtyPair() {
    close(master_);
    close(slave_);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  int program_side() const { return slave_; }
  // As the player types it; what does not fit in the terminal's buffer is
  // dropped.
  void type(std::string_view bytes) { [[maybe_unused]] ssize_t n = write(master_, bytes.data(), bytes.size()); }
  // Everything the program has written since the last call.
  std::string take() {
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(master_, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }
  // Fills the terminal's output buffer: the program's next write waits.
  void fill_output() { fill_output_of(master_); }
  int master_side() const { return master_; }
  // Bytes typed that the program has not read yet.
  int unread() const {
    int n = 0;
    ioctl(slave_, FIONREAD, &n);
    return n;
  }

 private:
  int master_ = -1, slave_ = -1;
};

}  // namespace quelmoth::testing

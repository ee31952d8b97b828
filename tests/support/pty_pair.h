#pragma once
// A pseudo-terminal whose program side is the test process itself, for
// tests that run the real terminal code in-process.

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace quelmoth::testing {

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

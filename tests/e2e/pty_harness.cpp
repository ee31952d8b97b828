#include "tests/e2e/pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "console/cp866.h"

namespace quelmoth::testing {
namespace {

void forward_to_program(const char* bytes, size_t len, void* user) {
  // The emulator's answers (the cursor-position report) go back as input.
  int fd = *static_cast<int*>(user);
  while (len > 0) {
    ssize_t n = write(fd, bytes, len);
    if (n <= 0) return;
    bytes += n;
    len -= static_cast<size_t>(n);
  }
}

}  // namespace

PtyProgram::PtyProgram(const std::string& program, int columns, int rows, std::vector<std::string> env,
                       std::string_view preload) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(columns);
  ws.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, forward_to_program, &master_);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_reset(screen_, 1);
  if (!preload.empty()) vterm_input_write(vt_, preload.data(), preload.size());

  tcgetattr(slave_, &before_);
  pid_ = fork();
  if (pid_ == 0) {
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, 0);
    dup2(slave_, 1);
    dup2(slave_, 2);
    close(master_);
    if (slave_ > 2) close(slave_);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  vterm_free(vt_);
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PtyProgram::send(std::string_view bytes) { forward_to_program(bytes.data(), bytes.size(), &master_); }

void PtyProgram::pump(int timeout_ms) {
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) return;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return;
    output_.append(buffer, static_cast<size_t>(n));
    vterm_input_write(vt_, buffer, static_cast<size_t>(n));
  }
}

bool PtyProgram::wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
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
  // Quiet for 200 ms: the game is waiting for a key.
  std::size_t seen = output_.size();
  auto quiet_since = std::chrono::steady_clock::now();
  return wait_until(
      [&] {
        if (output_.size() != seen) {
          seen = output_.size();
          quiet_since = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - quiet_since >= std::chrono::milliseconds(200) &&
               row_text(row).find(utf8) != std::string::npos;
      },
      limit);
}

int PtyProgram::wait_exit(std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (status_ < 0) {
    pump(20);
    int raw = 0;
    pid_t r = waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return -1;
  }
  pump(0);
  return status_;
}

std::string PtyProgram::row_text(int row) const {
  int rows = 0, cols = 0;
  vterm_get_size(vt_, &rows, &cols);
  std::string out;
  for (int c = 0; c < cols; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, c}, &cell);
    if (cell.width == 0) continue;
    char32_t ch = cell.chars[0] ? cell.chars[0] : U' ';
    append_utf8(out, ch);
  }
  return out;
}

std::string PtyProgram::row_trimmed(int row) const {
  std::string text = row_text(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool PtyProgram::screen_contains(std::string_view utf8) const {
  int rows = 0, cols = 0;
  vterm_get_size(vt_, &rows, &cols);
  for (int r = 1; r <= rows; ++r)
    if (row_text(r).find(utf8) != std::string::npos) return true;
  return false;
}

PtyProgram::CellLook PtyProgram::cell(int column, int row) const {
  VTermScreenCell c{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
  CellLook look;
  append_utf8(look.glyph, c.chars[0] ? c.chars[0] : U' ');
  look.blink = c.attrs.blink;
  if (VTERM_COLOR_IS_INDEXED(&c.fg)) look.fg_index = c.fg.indexed.idx;
  if (VTERM_COLOR_IS_INDEXED(&c.bg)) look.bg_index = c.bg.indexed.idx;
  return look;
}

std::pair<int, int> PtyProgram::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.col + 1, pos.row + 1};
}

termios PtyProgram::settings() const {
  termios t{};
  tcgetattr(slave_, &t);
  return t;
}

void PtyProgram::resize(int columns, int rows) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(columns);
  ws.ws_row = static_cast<unsigned short>(rows);
  vterm_set_size(vt_, rows, columns);
  ioctl(master_, TIOCSWINSZ, &ws);
}

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace quelmoth::testing

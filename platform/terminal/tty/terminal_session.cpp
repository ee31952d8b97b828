#include "platform/terminal/tty/terminal_session.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/terminal/charset/glyph_table.h"
#include "platform/terminal/charset/locale_charset.h"
#include "platform/terminal/output/color_depth.h"
#include "platform/terminal/tty/terminal_error.h"

namespace quelmoth {
namespace {

// A terminal that has not answered the cursor query by then never will.
constexpr std::uint64_t kCursorAnswerWaitMs = 500;

std::uint64_t steady_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int check_terminal(int in_fd, int out_fd) {
  if (!isatty(in_fd) || !isatty(out_fd))
    throw TerminalError("standard input and output must be a terminal");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0)
    throw TerminalError("the terminal type (TERM) is unset or dumb; a colour terminal is needed");
  return in_fd;
}

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::unique_ptr<CharsetConverter> input_converter(const std::string& charset) {
  if (is_utf8(charset)) return nullptr;
  auto converter = std::make_unique<CharsetConverter>(kUtf8, charset);
  // A charset iconv does not know is read as UTF-8, as the glyphs are written.
  if (!converter->valid()) return nullptr;
  return converter;
}

}  // namespace

TerminalSession::TerminalSession(int in_fd, int out_fd, TerminalOptions options)
    : in_fd_(check_terminal(in_fd, out_fd)),
      out_fd_(out_fd),
      options_(options),
      charset_(terminal_charset_from_locale()),
      raw_(in_fd),
      decoder_(terminal_family(environment("TERM"))),
      input_to_utf8_(input_converter(charset_)),
      writer_([this](std::string_view bytes) { write_all(bytes); },
              color_depth_for(environment("TERM"), environment("COLORTERM")), glyph_table_for(charset_)) {
  SignalWatch::set_crash_restore(out_fd_, raw_.saved(), writer_.restore_sequence());
  std::optional<Position> cursor = ask_cursor_position();
  winsize ws{};
  int columns = 80, rows = 25;
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    columns = ws.ws_col;
    rows = ws.ws_row;
  }
  writer_.set_terminal(cursor.value_or(Position{1, 1}), columns, rows);
}

TerminalSession::~TerminalSession() {
  try {
    // What the game drew since its last wait, then the player's settings, in one write.
    write_all(writer_.take_bytes() + writer_.restore_sequence());
  } catch (...) {
    // The terminal is gone; nothing left to restore on it.
  }
  raw_.restore();
}

std::optional<Position> TerminalSession::ask_cursor_position() {
  decoder_.expect_cursor_report(true);
  write_all("\x1b[6n");
  std::uint64_t deadline = steady_ms() + kCursorAnswerWaitMs;
  std::optional<Position> answer;
  while (!(answer = decoder_.take_cursor_report()) && steady_ms() < deadline) service(deadline, true);
  decoder_.expect_cursor_report(false);
  return answer;
}

void TerminalSession::ring_bell() {
  // BEL is one of the few bytes the writer itself never sends.
  write_all("\a");
}

void TerminalSession::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(out_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{out_fd_, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      throw ProgramExit{1};  // the terminal went away
    }
  }
}

void TerminalSession::SessionDisplay::flush() {
  s_.writer_.flush();
  // Answer Ctrl-C, Ctrl-Z or a resize also while the game writes without
  // ever waiting (the intro's rain); and hold the game right here while the
  // terminal is too small for it.
  if (s_.signals_.any_pending() || !s_.writer_.fits()) s_.handle_signals();
}

std::optional<KeyPress> TerminalSession::SessionKeyboard::take_key() {
  if (auto key = s_.decoder_.take_key()) return key;
  s_.service(s_.clock_.now_ms(), true);  // whatever has arrived, without waiting
  return s_.decoder_.take_key();
}

std::uint64_t TerminalSession::SessionClock::now_ms() { return steady_ms() + skipped_ms_; }

void TerminalSession::SessionClock::sleep_until(std::uint64_t deadline_ms) {
  if (s_.options_.fast_clock) {
    std::uint64_t now = now_ms();
    if (deadline_ms > now) skipped_ms_ += deadline_ms - now;
    s_.service(now_ms(), false);
    return;
  }
  // Keys typed meanwhile stay in the terminal's buffer until read.
  while (now_ms() < deadline_ms) s_.service(deadline_ms, false);
}

void TerminalSession::service(std::optional<std::uint64_t> deadline_ms, bool read_keys) {
  wait_once(deadline_ms, read_keys);
  hold_while_too_small();
}

void TerminalSession::wait_once(std::optional<std::uint64_t> deadline_ms, bool read_keys) {
  std::optional<std::uint64_t> until = deadline_ms;
  if (read_keys) {
    if (auto d = decoder_.deadline(); d && (!until || *d < *until)) until = d;
  }
  int timeout = -1;
  if (until) {
    std::uint64_t now = clock_.now_ms();
    timeout = *until > now ? static_cast<int>(std::min<std::uint64_t>(*until - now, 1'000'000)) : 0;
  }
  // Without POLLIN the terminal still reports a hang-up.
  pollfd fds[2] = {{in_fd_, static_cast<short>(read_keys ? POLLIN : 0), 0},
                   {signals_.wake_fd(), POLLIN, 0}};
  int ready = poll(fds, 2, timeout);
  if (ready < 0 && errno != EINTR) throw ProgramExit{1};
  answer_signals();
  if (ready > 0) {
    if (fds[0].revents & POLLIN) {
      read_input();
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      throw ProgramExit{1};  // the terminal went away
    }
  }
  if (read_keys) decoder_.elapsed(clock_.now_ms());
}

void TerminalSession::hold_while_too_small() {
  // The game stays where it is, behind the notice. Keys typed meanwhile
  // go into the decoder's queue and reach the game once it goes on.
  while (!writer_.fits()) wait_once(std::nullopt, true);
}

void TerminalSession::read_input() {
  char buffer[4096];
  ssize_t n = read(in_fd_, buffer, sizeof buffer);
  if (n > 0) {
    std::string_view bytes(buffer, static_cast<std::size_t>(n));
    std::string utf8;
    if (input_to_utf8_) bytes = utf8 = input_to_utf8_->convert_stream(bytes);
    decoder_.feed(bytes, clock_.now_ms());
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    throw ProgramExit{1};  // end of input or EIO: the terminal went away
  }
}

void TerminalSession::handle_signals() {
  answer_signals();
  hold_while_too_small();
}

void TerminalSession::answer_signals() {
  if (!signals_.any_pending()) return;
  // The break key and the usual requests to end: status 128 + signal.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
    if (signals_.take(sig)) throw ProgramExit{128 + sig};
  bool repaint = false;
  if (signals_.take(SIGTSTP)) {
    suspend();
    repaint = true;
  }
  if (signals_.take(SIGCONT)) {
    // Stopped from outside and continued: raw mode may have been changed
    // by the shell meanwhile.
    raw_.enter();
    repaint = true;
  }
  if (signals_.take(SIGWINCH)) repaint = true;
  if (repaint) {
    update_size();
    writer_.repaint();
    writer_.flush();
  }
}

void TerminalSession::suspend() {
  write_all(writer_.restore_sequence());
  raw_.restore();
  SignalWatch::stop_self();
  // Continued: the shell had the terminal meanwhile. The caller repaints.
  raw_.enter();
  signals_.take(SIGCONT);
}

void TerminalSession::update_size() {
  winsize ws{};
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
    writer_.set_size(ws.ws_col, ws.ws_row);
}

}  // namespace quelmoth

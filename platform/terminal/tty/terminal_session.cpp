#include "platform/terminal/tty/terminal_session.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/game_end.h"
#include "platform/terminal/charset/glyph_table.h"
#include "platform/terminal/charset/locale_charset.h"
#include "platform/terminal/output/background_erase.h"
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

// How a signal that ends the game is told to main().
GameEnds ended_by(int sig) {
  EndCause cause = EndCause::Signal;
  if (sig == SIGINT) cause = EndCause::Interrupt;
  if (sig == SIGHUP) cause = EndCause::HangUp;
  return GameEnds{cause, sig};
}

std::unique_ptr<CharsetConverter> input_converter(const std::string& charset) {
  if (is_utf8(charset)) return nullptr;
  auto converter = std::make_unique<CharsetConverter>(kUtf8, charset);
  // A charset iconv does not know is read as UTF-8, as the glyphs are written.
  if (!converter->valid()) return nullptr;
  return converter;
}

}  // namespace

TerminalSession::TerminalSession(int in_fd, int out_fd, ClockSpeed speed)
    : in_fd_(check_terminal(in_fd, out_fd)),
      out_fd_(out_fd),
      charset_(terminal_charset_from_locale()),
      raw_(in_fd),
      output_(out_fd),
      decoder_(terminal_family(environment("TERM"))),
      input_to_utf8_(input_converter(charset_)),
      writer_([this](std::string_view bytes) { write_all(bytes); },
              color_depth_for(environment("TERM"), environment("COLORTERM")), glyph_table_for(charset_),
              background_erase_for({environment("TERM"), environment("STY"), environment("TMUX")})),
      clock_(*this, speed) {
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
  // On an ordinary way out the last screen goes out whole before the
  // restore. After a signal that ends the game, or when the terminal stops
  // reading meanwhile, only the restore goes, without waiting.
  if (!signals_.ending()) {
    try {
      // What the game drew since its last wait, then the player's settings, in one write.
      write_all(writer_.take_bytes() + writer_.restore_sequence());
    } catch (...) {
    }
  }
  if (signals_.ending()) write_without_waiting(writer_.restore_sequence());
  raw_.restore();
}

std::optional<Position> TerminalSession::ask_cursor_position() {
  decoder_.expect_cursor_report(true);
  write_all("\x1b[6n");
  const std::uint64_t deadline = now_ms() + kCursorAnswerWaitMs;
  // The answer is no key press: each input is looked at for it, and keys
  // typed ahead meanwhile stay queued for the game.
  std::optional<Position> answer = decoder_.take_cursor_report();
  while (!answer && now_ms() < deadline) {
    wait_for_input(deadline);
    answer = decoder_.take_cursor_report();
  }
  decoder_.expect_cursor_report(false);
  return answer;
}

void TerminalSession::ring_bell() {
  // BEL is one of the few bytes the writer itself never sends.
  write_all("\a");
}

// The console flushes right before it waits, and the wait answers signals
// and holds the game on a small terminal; the flush only sends.
void TerminalSession::SessionDisplay::flush() { s_.send_output(); }

// ---------------------------------------------------------------------------
// The ways into the wait.

std::optional<KeyPress> TerminalSession::take_key() {
  if (keys_.empty()) wait(now_ms(), WaitEnd::Input);  // whatever has arrived, without waiting
  if (auto arrived = keys_.take()) return arrived->key;
  return std::nullopt;
}

bool TerminalSession::wait_for_input(std::optional<std::uint64_t> deadline_ms) {
  return wait(deadline_ms, WaitEnd::Input);
}

void TerminalSession::sleep_until(std::uint64_t deadline_ms) { clock_.sleep_until(deadline_ms); }

std::uint64_t TerminalSession::SessionClock::device_ms() { return steady_ms(); }

void TerminalSession::take_decoded_keys() {
  // The decoder hands keys on as their last byte arrives (or a lone Esc's
  // silence ends), which is now.
  const std::uint64_t now = now_ms();
  while (auto key = decoder_.take_key()) keys_.push(*key, now);
}

// ---------------------------------------------------------------------------
// The wait.

bool TerminalSession::wait(std::optional<std::uint64_t> deadline_ms, WaitEnd end) {
  bool came = false;  // input, during this wait
  for (;;) {
    const std::uint64_t reads_before = reads_;
    const std::size_t keys_before = keys_.size();
    // The player sees everything the game drew while the game waits. A
    // write the terminal holds back reads the keys typed meanwhile.
    send_output();
    // Signals first: Ctrl-C, Ctrl-Z or a resize outrank whatever the game
    // waits for. One that ends the game throws.
    answer_signals();
    // Too small a terminal holds the game where it is, behind the notice;
    // signals are still answered there.
    const bool held = writer_.notice_stands();
    came = came || reads_ != reads_before;
    // Input that came behind the notice reaches the game once there is room.
    if (!held && came && end == WaitEnd::Input) return true;
    std::optional<std::uint64_t> poll_until = sleep_until_for(held, deadline_ms);
    // A held Esc is resolved when its silence has lasted long enough.
    if (auto esc = decoder_.deadline(); esc && (!poll_until || *esc < *poll_until)) poll_until = esc;

    wait_for_terminal(poll_until);
    decoder_.elapsed(now_ms());
    take_decoded_keys();
    // Bytes that made no key yet (half a sequence, the answer to the
    // cursor query) are input too: the caller looks at what it waits for.
    came = came || reads_ != reads_before || keys_.size() > keys_before;
    if (wait_is_over(held, end, came, deadline_ms, now_ms())) return came;
  }
}

void TerminalSession::send_output() {
  // The writer hands its bytes to write_all.
  writer_.flush();
}

void TerminalSession::answer_signals() {
  if (!signals_.any_pending()) return;
  // The break key, the usual requests to end, a hang-up, a timer nobody
  // set up for us: the terminal is restored on the way out of main(), then
  // the process ends by the same signal.
  if (int sig = signals_.ending()) throw ended_by(sig);
  bool repaint = false;
  if (signals_.take(SIGTSTP)) {
    // Ctrl-Z: the terminal goes back to the player's shell until fg.
    suspend();
    repaint = true;
  }
  if (signals_.take(SIGCONT)) {
    // Stopped from outside and continued: the player's shell may have changed the
    // settings meanwhile.
    raw_.enter();
    repaint = true;
  }
  if (signals_.take(SIGWINCH)) repaint = true;
  if (repaint) {
    // The terminal's contents, size or settings can no longer be trusted:
    // everything again from the model, or the notice.
    update_size();
    writer_.repaint();
    send_output();
  }
}

void TerminalSession::wait_for_terminal(std::optional<std::uint64_t> until_ms) {
  int timeout = -1;
  if (until_ms) {
    std::uint64_t now = now_ms();
    timeout = *until_ms > now ? static_cast<int>(std::min<std::uint64_t>(*until_ms - now, 1'000'000)) : 0;
  }
  // Past the queue's limit the terminal is left unread: what the player
  // types stays in the kernel, in order, until the game takes keys. Without
  // POLLIN the terminal still reports a hang-up.
  const bool room = keys_.has_room();
  pollfd fds[2] = {{in_fd_, static_cast<short>(room ? POLLIN : 0), 0}, {signals_.wake_fd(), POLLIN, 0}};
  int ready = poll(fds, 2, timeout);
  if (ready < 0 && errno != EINTR) terminal_gone();
  if (ready <= 0) return;
  if (fds[0].revents & POLLIN) {
    read_input();
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    terminal_gone();
  }
}

void TerminalSession::read_input() {
  char buffer[4096];
  ssize_t n = read(in_fd_, buffer, sizeof buffer);
  if (n > 0) {
    std::string_view bytes(buffer, static_cast<std::size_t>(n));
    std::string utf8;
    if (input_to_utf8_) bytes = utf8 = input_to_utf8_->convert_stream(bytes);
    decoder_.feed(bytes, now_ms());
    take_decoded_keys();
    ++reads_;
    return;
  }
  // End of input or EIO: the terminal went away.
  if (n == 0 || (errno != EINTR && errno != EAGAIN)) terminal_gone();
}

void TerminalSession::terminal_gone() {
  // As by the hang-up signal, which may still be on its way; under nohup
  // the game fails instead. Either way the restore goes without waiting.
  if (int sig = signals_.hang_up()) throw ended_by(sig);
  throw GameEnds{EndCause::HangUp};
}

void TerminalSession::suspend() {
  write_all(writer_.restore_sequence());
  raw_.restore();
  SignalWatch::stop_self();
  // Continued: the player's shell had the terminal meanwhile. The caller repaints.
  raw_.enter();
  signals_.take(SIGCONT);
}

void TerminalSession::update_size() {
  winsize ws{};
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
    writer_.set_size(ws.ws_col, ws.ws_row);
}

// ---------------------------------------------------------------------------
// Writing.

void TerminalSession::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = output_.write_some(bytes);
    // A signal that ends the game ends it without waiting for the
    // terminal. Other signals wait for the next wait.
    if (int sig = signals_.ending()) throw ended_by(sig);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      wait_for_room();
    } else {
      terminal_gone();
    }
  }
}

void TerminalSession::wait_for_room() {
  // The terminal holds the output back: a slow or stalled link, Ctrl-S.
  // What the player types meanwhile is read as it comes, each byte with
  // the time it arrived, so that an Esc stays an Esc however late the next
  // key. Past the queue's limit the rest stays in the kernel, as in the wait.
  const bool room = keys_.has_room();
  // A signal for the next wait to answer leaves the wake-up readable: then
  // this wait looks again after a while, for one that ends the game.
  const bool answer_pending = signals_.any_pending();
  pollfd fds[3] = {{output_.fd(), POLLOUT, 0},
                   {in_fd_, static_cast<short>(room ? POLLIN : 0), 0},
                   {answer_pending ? -1 : signals_.wake_fd(), POLLIN, 0}};
  const int ready = poll(fds, 3, answer_pending ? 100 : -1);
  if (ready < 0 && errno != EINTR) terminal_gone();
  if (ready <= 0) return;
  if (fds[1].revents & POLLIN) {
    read_input();
  } else if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    terminal_gone();
  }
}

void TerminalSession::write_without_waiting(std::string_view bytes) noexcept {
  // A terminal that has not taken the bytes in this time is not reading.
  constexpr int kPatienceMs = 100;
  std::string_view rest = bytes;
  bool dropped = false;
  while (!rest.empty()) {
    ssize_t n = output_.write_some(rest);
    if (n > 0) {
      rest.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN && !dropped) {
      pollfd p{output_.fd(), POLLOUT, 0};
      if (poll(&p, 1, kPatienceMs) > 0) continue;
      // What the game wrote before is dropped, and the restore goes whole:
      // a terminal cut off in the middle of a sequence starts afresh at ESC.
      tcflush(out_fd_, TCOFLUSH);
      dropped = true;
      rest = bytes;
    } else {
      break;
    }
  }
}

}  // namespace quelmoth

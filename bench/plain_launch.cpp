// Starts the built game in a pseudo-terminal from a launcher of its own,
// as a shell would, and prints how long it took from fork to the first
// byte of a glyph, and the game's peak memory. No terminal emulator and no
// test harness sit in between: the launcher answers the one question the
// game asks (where the cursor stands) and reads the rest unparsed.
//
//   plain_launch GAME RUNS [NAME=VALUE ...]
//
// The game sees TERM=xterm-256color, LANG=C.UTF-8, HOME=/tmp and the
// NAME=VALUE arguments. Being small matters: a child's maxrss counts the
// launcher's own pages from before the exec, so this program stays off
// the game's libraries and prints its own maxrss beside the game's.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Finds the first glyph in the game's output: a byte that is neither a
// control character nor part of an escape sequence. The game opens by
// asking for the cursor (CSI 6 n) and sets its colours before the rain.
class GlyphWatch {
 public:
  // Feeds `bytes`; true once a glyph has come. `asked` is set when the
  // cursor query has ended in these bytes.
  bool feed(const char* bytes, std::size_t size, bool& asked) {
    for (std::size_t i = 0; i < size; ++i) {
      auto c = static_cast<unsigned char>(bytes[i]);
      switch (state_) {
        case State::Text:
          if (c == 0x1b) {
            state_ = State::Escape;
          } else if (c >= 0x20 && c != 0x7f) {
            return true;
          }
          break;
        case State::Escape:
          if (c == '[') {
            state_ = State::Csi;
            sequence_.clear();
          } else {
            state_ = State::Text;  // a two-byte sequence
          }
          break;
        case State::Csi:
          sequence_ += static_cast<char>(c);
          if (c >= 0x40 && c <= 0x7e) {
            if (sequence_ == "6n") asked = true;
            state_ = State::Text;
          }
          break;
      }
    }
    return false;
  }

 private:
  enum class State { Text, Escape, Csi };
  State state_ = State::Text;
  std::string sequence_;
};

long status_kb(pid_t pid, const char* key) {
  std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return -1;
  long value = -1;
  char line[256];
  std::size_t length = std::strlen(key);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, key, length) == 0) value = std::atol(line + length);
  std::fclose(f);
  return value;
}

struct Run {
  double first_glyph_ms = -1;
  long hwm_kb = -1;     // VmHWM once the rain has stopped
  long maxrss_kb = -1;  // from wait4, after the game ended
};

// Reads what the game writes until nothing has come for `quiet_ms`, or
// `limit_ms` has passed.
void drain(int master, double quiet_ms, double limit_ms) {
  char buffer[4096];
  double end = now_ms() + limit_ms;
  while (now_ms() < end) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(quiet_ms)) <= 0) return;
    if (read(master, buffer, sizeof buffer) <= 0) return;
  }
}

Run run_once(const char* game, const std::vector<std::string>& env_strings) {
  Run run;
  std::vector<char*> env;
  for (const std::string& s : env_strings) env.push_back(const_cast<char*>(s.c_str()));
  env.push_back(nullptr);
  char* argv[] = {const_cast<char*>(game), nullptr};

  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  double start = now_ms();
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (pid == 0) {
    execve(game, argv, env.data());
    _exit(127);
  }

  GlyphWatch watch;
  char buffer[4096];
  bool glyph = false;
  while (!glyph) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) break;
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    bool asked = false;
    glyph = watch.feed(buffer, static_cast<std::size_t>(n), asked);
    if (glyph) run.first_glyph_ms = now_ms() - start;
    if (asked && write(master, "\x1b[1;1R", 6) != 6) break;
  }
  // The rain pours at once; in the pause after it the sound device has
  // opened on its own thread.
  drain(master, 200, 5000);
  run.hwm_kb = status_kb(pid, "VmHWM:");
  // Closing the terminal hangs the game up, and it ends.
  close(master);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) == pid) run.maxrss_kb = usage.ru_maxrss;
  return run;
}

void print_spread(const char* what, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::printf("%s: min %.2f, median %.2f, max %.2f ms", what, values.front(), values[values.size() / 2],
              values.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: plain_launch GAME RUNS [NAME=VALUE ...]\n");
    return 2;
  }
  const char* game = argv[1];
  int runs = std::max(1, std::atoi(argv[2]));
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp"};
  for (int i = 3; i < argc; ++i) env.emplace_back(argv[i]);

  std::vector<double> glyph_ms;
  long hwm = 0, maxrss = 0;
  for (int i = 0; i < runs; ++i) {
    Run run = run_once(game, env);
    if (run.first_glyph_ms < 0) {
      std::printf("no glyph came within 5 s\n");
      return 1;
    }
    glyph_ms.push_back(run.first_glyph_ms);
    hwm = std::max(hwm, run.hwm_kb);
    maxrss = std::max(maxrss, run.maxrss_kb);
  }
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  print_spread(("fork to the first glyph (" + std::to_string(runs) + " runs)").c_str(), glyph_ms);
  std::printf("; peak memory %ld kB (VmHWM in the pause), %ld kB (maxrss at the end; the launcher's own %ld kB)\n",
              hwm, maxrss, self.ru_maxrss);
  return 0;
}

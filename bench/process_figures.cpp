// The built game in a pseudo-terminal on libvterm, measured from outside
// through /proc: what a player's machine spends on it.

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/figures.h"
#include "tests/e2e/pty_harness.h"

namespace quelmoth::bench {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::PtyProgram;

std::vector<std::string> xterm_env() { return {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp"}; }

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// User and system time so far, in milliseconds (fields 14 and 15 of
// /proc/PID/stat, counted in clock ticks).
double cpu_ms(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold blanks; the fields follow the last ')'.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) utime = std::stoull(field);
    if (n == 15) stime = std::stoull(field);
  }
  return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A line of /proc/PID/status such as "VmHWM:" or "voluntary_ctxt_switches:", as a number.
long status_value(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(key)) return std::stol(line.substr(key.size()));
  return -1;
}

struct Usage {
  double cpu_ms;
  long wakeups;  // voluntary context switches: each is a sleep the game woke from
};

Usage usage_of(pid_t pid) { return {cpu_ms(pid), status_value(pid, "voluntary_ctxt_switches:")}; }

void print_usage(const char* what, Usage from, Usage to, double wall_ms) {
  std::printf("%s: %.0f ms of processor time over %.1f s (ticks of %ld ms), %ld wake-ups\n", what,
              to.cpu_ms - from.cpu_ms, wall_ms / 1000, 1000 / sysconf(_SC_CLK_TCK), to.wakeups - from.wakeups);
}

// Keeps the emulator reading for `how_long`, with nothing to wait for.
void idle(PtyProgram& game, std::chrono::milliseconds how_long) {
  game.wait_until([] { return false; }, how_long);
}

// Pumps until the game has sent nothing for `quiet`; false if it never fell quiet.
bool until_quiet(PtyProgram& game, std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  std::size_t seen = game.output().size();
  Clock::time_point since = Clock::now();
  return game.wait_until(
      [&] {
        if (game.output().size() != seen) {
          seen = game.output().size();
          since = Clock::now();
        }
        return seen > 0 && Clock::now() - since >= quiet;
      },
      limit);
}

// ALSA's configuration with the default device on the PulseAudio plugin,
// as a desktop has it; empty when the plugin is not installed. Without a
// sound server the plugin still loads its libraries before it gives up.
std::string pulse_alsa_config() {
  std::error_code error;
  bool plugin = false;
  for (const auto& dir : std::filesystem::directory_iterator("/usr/lib", error))
    if (std::filesystem::exists(dir.path() / "alsa-lib" / "libasound_module_pcm_pulse.so", error)) plugin = true;
  if (!plugin || !std::filesystem::exists("/usr/share/alsa/alsa.conf", error)) return {};
  std::string path = (std::filesystem::temp_directory_path() / "quelmoth-bench-alsa-pulse.conf").string();
  std::ofstream(path) << "</usr/share/alsa/alsa.conf>\npcm.!default { type pulse }\nctl.!default { type pulse }\n";
  return path;
}

// Start-up and peak memory from bench/plain_launch, a launcher of its
// own: forked from this program, the game would count its pages too.
void print_start_up(const char* what, const std::string& extra_env) {
  std::string command = std::string(QUELMOTH_PLAIN_LAUNCH) + " " + QUELMOTH_BINARY + " 20 " + extra_env;
  std::string line;
  if (FILE* launcher = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, launcher)) line += buffer;
    pclose(launcher);
  }
  std::printf("%s: %s", what, line.empty() ? "the launcher printed nothing\n" : line.c_str());
}

void print_wait_for_key() {
  // The twin whose pauses pass at once reaches the main screen in seconds.
  PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, xterm_env());
  if (!game.wait_for_screen(23, "Металл:", 60s)) {
    std::printf("waiting for a key: the main screen never came\n");
    return;
  }
  Usage from = usage_of(game.pid());
  Clock::time_point start = Clock::now();
  idle(game, 5s);
  print_usage("waiting 5 s for a key on the main screen", from, usage_of(game.pid()), ms_between(start, Clock::now()));
  std::printf("peak memory (VmHWM) after the intro and the wait: %ld kB\n", status_value(game.pid(), "VmHWM:"));
}

void print_pause() {
  Clock::time_point launched = Clock::now();
  PtyProgram game(QUELMOTH_BINARY, 80, 25, xterm_env());
  // The rain pours without a pause; once it stops, the 34 s have begun.
  constexpr auto kQuiet = 300ms;
  if (!until_quiet(game, kQuiet, 60s)) {
    std::printf("the 34 s pause: the rain never stopped\n");
    return;
  }
  // From the start to the last byte of the rain, on this UTF-8 pseudo-terminal.
  Usage from = usage_of(game.pid());
  std::printf("the rain on a UTF-8 terminal: %zu bytes in %.0f ms, %.0f ms of processor time (start-up "
              "included; ticks of %ld ms)\n",
              game.output().size(),
              ms_between(launched, Clock::now()) - std::chrono::duration<double, std::milli>(kQuiet).count(),
              from.cpu_ms, 1000 / sysconf(_SC_CLK_TCK));
  Clock::time_point start = Clock::now();
  if (!game.wait_for_text(1, "Welcome to Quelmoth!", 40s)) {
    std::printf("the 34 s pause: the welcome line never came\n");
    return;
  }
  print_usage("the intro's first 34 s pause (from 0.3 s in)", from, usage_of(game.pid()),
              ms_between(start, Clock::now()));
  std::printf("peak memory (VmHWM) of the game with its real clock: %ld kB\n", status_value(game.pid(), "VmHWM:"));
}

}  // namespace

void print_process_figures(bool with_pause) {
  print_start_up("ALSA as installed", "");
  if (std::string config = pulse_alsa_config(); !config.empty()) {
    print_start_up("ALSA's default on the PulseAudio plugin", "ALSA_CONFIG_PATH=" + config);
    std::filesystem::remove(config);
  } else {
    std::printf("ALSA's PulseAudio plugin is not installed: no start-up figure with it\n");
  }
  print_wait_for_key();
  if (with_pause) {
    std::fflush(stdout);
    print_pause();
  } else {
    std::printf("the 34 s pause: left out (--quick)\n");
  }
}

}  // namespace quelmoth::bench

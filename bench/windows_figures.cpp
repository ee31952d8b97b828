// The Windows build under wine (scripts/windows builds it): the console
// calls of its display, counted by windows_console_figures.exe on a screen
// buffer of its own, and quelmoth_fastclock.exe in the tests' pseudo-terminal,
// measured from outside through /proc: the game's process and wine's
// console, which draws its cells onto the terminal.

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
using testing::PtyProgram;

std::string stat_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Field `n` of /proc/PID/stat, counting from 1; the command name in
// parentheses may hold blanks, so the fields after it are counted from its ')'.
unsigned long long stat_field(const std::string& stat, int n) {
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= n && fields >> field; ++i)
    if (i == n) return std::stoull(field);
  return 0;
}

double cpu_ms(pid_t pid) {
  const std::string stat = stat_of(pid);
  if (stat.empty()) return 0;
  return 1000.0 * static_cast<double>(stat_field(stat, 14) + stat_field(stat, 15)) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

// wine's console for the game: the conhost.exe in the game's session.
std::vector<pid_t> consoles_of(pid_t game) {
  const unsigned long long session = stat_field(stat_of(game), 6);
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    std::ifstream in(entry.path() / "cmdline");
    const std::string command((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (command.find("conhost.exe") != std::string::npos && stat_field(stat_of(pid), 6) == session)
      found.push_back(pid);
  }
  return found;
}

std::vector<std::string> wine_env() {
  const char* path = std::getenv("PATH");
  const char* home = std::getenv("HOME");
  return {"TERM=xterm-256color", "LANG=C.UTF-8", std::string("HOME=") + (home ? home : "/tmp"),
          std::string("PATH=") + (path ? path : "/usr/bin:/bin"), "WINEPREFIX=" QUELMOTH_WINE_PREFIX};
}

// Pumps until wine's console has sent nothing for a while: the screen the
// game drew is all on the terminal.
void until_drawn(PtyProgram& game) {
  std::size_t seen = game.output().size();
  auto since = std::chrono::steady_clock::now();
  game.wait_until(
      [&] {
        if (game.output().size() != seen) {
          seen = game.output().size();
          since = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - since >= 150ms;
      },
      5s);
}

void print_idle(PtyProgram& game, const char* what) {
  until_drawn(game);
  const std::vector<pid_t> consoles = consoles_of(game.pid());
  double console_before = 0;
  for (pid_t c : consoles) console_before += cpu_ms(c);
  const double game_before = cpu_ms(game.pid());
  const std::size_t bytes_before = game.output().size();
  game.wait_until([] { return false; }, 5s);
  double console_after = 0;
  for (pid_t c : consoles) console_after += cpu_ms(c);
  std::printf("%s, 5 s: the game %.0f ms of processor time, wine's console %.0f ms (ticks of %ld ms); %zu bytes "
              "to the terminal\n",
              what, cpu_ms(game.pid()) - game_before, console_after - console_before, 1000 / sysconf(_SC_CLK_TCK),
              game.output().size() - bytes_before);
}

void print_process_under_wine() {
  testing::Launch launch;
  launch.arguments = {QUELMOTH_WINDOWS_FAST_EXE};
  const auto started = std::chrono::steady_clock::now();
  PtyProgram game(QUELMOTH_WINE_RUN, 80, 25, wine_env(), {}, launch);
  if (!game.wait_for_text(23, "Металл:", 60s)) {
    std::printf("quelmoth_fastclock.exe under wine: the main screen never came\n");
    return;
  }
  std::printf("quelmoth_fastclock.exe under wine: start to the main screen %.0f ms (wine's start included)\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  // The main screen marks profitable prices by blinking, most days.
  print_idle(game, "the main screen, its profitable prices blinking");
  game.send("b");
  game.wait_for_text(11, "5.Металл.", 10s);
  print_idle(game, "the buying menu, where nothing blinks");
  game.send("\x1b");
  game.wait_for_text(23, "Металл:", 10s);
  game.send("\x1b");
  game.wait_exit(10s);
}

}  // namespace

void print_windows_figures() {
  if (!std::filesystem::exists(QUELMOTH_WINDOWS_FAST_EXE)) {
    std::printf("no Windows build at %s (scripts/bench builds it)\n", QUELMOTH_WINDOWS_FAST_EXE);
    return;
  }
  std::fflush(stdout);
  const std::string command =
      "WINEPREFIX=" QUELMOTH_WINE_PREFIX " " + std::string(QUELMOTH_WINE_RUN) + " " + QUELMOTH_WINDOWS_CONSOLE_FIGURES;
  if (std::system(command.c_str()) != 0) std::printf("windows_console_figures.exe did not run under wine\n");
  print_process_under_wine();
}

}  // namespace quelmoth::bench

// The game in its own window, on an X server of the benchmark's own
// (tests/sdl/xvfb_fixture): the frames it paints and its processor time
// for each `n`, and while it waits with nothing blinking, beside the
// terminal's twin in the tests' pseudo-terminal doing the same. Processor
// time is read from /proc's scheduler figures, in ns, over every thread.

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
#include <thread>

#include "bench/figures.h"
#include "platform/sdl/window_display.h"
#include "tests/e2e/pty_harness.h"
#include "tests/sdl/window_game.h"
#include "tests/support/example_game.h"

namespace quelmoth::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kDays = 20;

std::string read_whole(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Processor time and voluntary context switches (each a sleep the program
// woke from) of all of a process's threads so far.
struct Usage {
  double ms = 0;
  long wakeups = 0;
};
Usage usage_of(pid_t pid) {
  Usage u;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::istringstream sched(read_whole(task.path() / "schedstat"));
    std::uint64_t ns = 0;
    sched >> ns;
    u.ms += static_cast<double>(ns) / 1e6;
    std::istringstream status(read_whole(task.path() / "status"));
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("voluntary_ctxt_switches:")) u.wakeups += std::stol(line.substr(24));
  }
  return u;
}

std::string date(int day) { return "Дата:" + std::to_string(day) + ".1.2003"; }

void print_window(const std::string& display) {
  testing::WindowGame game(QUELMOTH_SDL_FAST_BINARY, display, {}, {{"example", testing::kExampleFile}});
  if (!game.wait_for_text(date(1))) {
    std::printf("the window's main screen never came\n");
    return;
  }
  // Its example's prices make nothing blink on the main screen.
  game.key("l");
  game.wait_for_text("Введите имя файла:");
  game.type("example");
  game.key("Return");
  if (!game.wait_for_text("Деньги:987")) {
    std::printf("the window's example game never loaded\n");
    return;
  }
  // Before any n: each draws new prices, and a sale price above its
  // purchase price blinks.
  for (const char* what : {"the first 10 s after a key, the cursor blinking", "the next 10 s, the cursor resting"}) {
    const Usage from = usage_of(game.pid());
    const std::uint64_t frames = game.frames();
    std::this_thread::sleep_for(std::chrono::milliseconds(WindowDisplay::kCursorRestAfterMs));
    const Usage to = usage_of(game.pid());
    std::printf("window, waiting for a key with nothing blinking, %s: %llu frames, %.3f ms of processor time, "
                "%ld wake-ups\n",
                what, static_cast<unsigned long long>(game.frames() - frames), to.ms - from.ms,
                to.wakeups - from.wakeups);
  }
  const Usage from = usage_of(game.pid());
  const std::uint64_t frames = game.frames();
  for (int day = 2; day <= kDays + 1; ++day) {
    game.key("n");
    if (!game.wait_for_text(date(day))) {
      std::printf("the window never showed %s\n", date(day).c_str());
      return;
    }
  }
  const Usage to = usage_of(game.pid());
  std::printf("window, per n (%d of them, the blinking cursor's frames meanwhile included): %.1f frames, "
              "%.2f ms of processor time\n",
              kDays, static_cast<double>(game.frames() - frames) / kDays, (to.ms - from.ms) / kDays);
}

void print_terminal() {
  testing::PtyProgram game(QUELMOTH_FAST_BINARY, 80, 25, {"TERM=xterm-256color", "LANG=C.UTF-8", "HOME=/tmp"});
  if (!game.wait_for_screen(1, date(1), 60s)) {
    std::printf("the terminal's main screen never came\n");
    return;
  }
  const Usage from = usage_of(game.pid());
  for (int day = 2; day <= kDays + 1; ++day) {
    game.type("n");
    if (!game.wait_for_text(1, date(day), 10s)) {
      std::printf("the terminal never showed %s\n", date(day).c_str());
      return;
    }
  }
  const Usage to = usage_of(game.pid());
  std::printf("terminal, per n: %.2f ms of processor time\n", (to.ms - from.ms) / kDays);
  const Usage idle_from = usage_of(game.pid());
  game.wait_until([] { return false; }, 10s);
  const Usage idle_to = usage_of(game.pid());
  std::printf("terminal, waiting 10 s for a key: %.3f ms of processor time, %ld wake-ups\n", idle_to.ms - idle_from.ms,
              idle_to.wakeups - idle_from.wakeups);
}

}  // namespace

void print_window_figures() {
  const std::string state = (std::filesystem::temp_directory_path() / ("quelmoth-bench-x-" + std::to_string(getpid()))).string();
  const std::string fixture = std::string(QUELMOTH_XVFB_FIXTURE) + " ";
  if (std::system((fixture + "start " + state).c_str()) != 0) {
    std::printf("no X server for the window: Xvfb did not start\n");
    return;
  }
  setenv("QUELMOTH_XVFB_STATE", state.c_str(), 1);
  try {
    print_window(testing::test_display(0));
  } catch (const std::exception& e) {
    std::printf("the window: %s\n", e.what());
  }
  std::fflush(stdout);
  if (std::system((fixture + "stop " + state).c_str()) != 0) std::printf("the X server did not stop\n");
  print_terminal();
}

}  // namespace quelmoth::bench

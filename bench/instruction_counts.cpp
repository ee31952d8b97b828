// Instructions of the scripted game (bench_scripted_game) under callgrind:
// the whole run, the intro alone and the 1,000 commands alone.

#include <sys/wait.h>

#include <cstdio>
#include <optional>
#include <string>

#include "bench/figures.h"

namespace quelmoth::bench {
namespace {

// What the scripted game says it played.
std::string played;

// Runs the scripted game under callgrind, counting only inside functions
// that match `toggle` (all of it when empty); the count callgrind reports.
std::optional<unsigned long long> instructions(const std::string& toggle) {
  std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null";
  if (!toggle.empty()) command += " '--toggle-collect=" + toggle + "'";
  command += " " QUELMOTH_SCRIPTED_GAME " 2>&1";
  FILE* out = ::popen(command.c_str(), "r");
  if (out == nullptr) return std::nullopt;
  std::optional<unsigned long long> collected;
  char line[512];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    std::string text = line;
    std::size_t at = text.find("Collected :");
    if (at != std::string::npos) collected = std::stoull(text.substr(at + 11));
    if (text.starts_with("intro with")) played = text;
  }
  return ::pclose(out) == 0 ? collected : std::nullopt;
}

}  // namespace

void print_instruction_counts() {
  if (std::system("valgrind --version >/dev/null 2>&1") != 0) {
    std::printf("valgrind is not installed: no instruction counts\n");
    return;
  }
  constexpr int kCommands = 1000;
  std::optional<unsigned long long> whole = instructions("");
  std::optional<unsigned long long> intro = instructions("quelmoth::play_intro*");
  std::optional<unsigned long long> commands = instructions("quelmoth::run_command_loop*");
  if (!whole || !intro || !commands) {
    std::printf("callgrind did not run the scripted game\n");
    return;
  }
  std::printf("scripted game on the test devices, %s", played.c_str());
  std::printf("  %llu instructions in all\n", *whole);
  std::printf("  the intro: %llu; the %d commands: %llu, %llu per command\n", *intro, kCommands, *commands,
              *commands / kCommands);
}

}  // namespace quelmoth::bench

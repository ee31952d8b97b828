// Quelmoth in a Windows console: the same game, with the console window's
// screen, keyboard, clock, the sound device and the disk as its devices.

#include <windows.h>

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "console/console.h"
#include "model/game_state.h"
#include "model/random.h"
#include "platform/windows/console_error.h"
#include "platform/windows/console_session.h"
#include "platform/windows/windows_file_store.h"
#include "platform/windows/windows_speaker.h"
#include "play/startup.h"

int main(int argc, char** argv) {
  using namespace quelmoth;
  CommandLineAnswer answer = answer_command_line(std::vector<std::string_view>(argv + 1, argv + argc));
  if (!answer.play) {
    std::fputs(answer.error.c_str(), stderr);
    std::fputs(answer.output.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return 1;
    return answer.exit_status;
  }
  // Everything in the try block, the session last of all, is gone before
  // a handler runs: the console is the player's again there.
  try {
    SessionOptions options;
#ifdef QUELMOTH_FAST_CLOCK
    options.fast_clock = true;
#endif
    ConsoleSession session(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE), options);
    WindowsSpeaker speaker;
    Console console(session.display(), session.keyboard(), session.clock(), speaker);
    ClockSeededRandom random;
    GameState state;
    WindowsFileStore files;
    Game game{console, random, state, files};
    run_game(game);
  } catch (const ConsoleError& e) {
    std::fprintf(stderr, "quelmoth: %s\n", e.what());
    return 1;
  } catch (const InterruptExit&) {
    // As a Windows program that Ctrl-C ended: cmd.exe and PowerShell see it so.
    ExitProcess(kInterruptedStatus);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quelmoth: %s\n", e.what());
    return 1;
  }
  return 0;
}

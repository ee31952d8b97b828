// Quelmoth in a Windows console: the same game, with the console window's
// screen, keyboard, clock, the sound device and the disk as its devices.

#include <windows.h>

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "console/game_end.h"
#include "front_end/clock_speed.h"
#include "front_end/run_front_end.h"
#include "platform/windows/windows_console_error.h"
#include "platform/windows/windows_console_session.h"
#include "platform/windows/windows_file_store.h"
#include "platform/windows/windows_speaker.h"

int main(int argc, char** argv) {
  using namespace quelmoth;
  CommandLineAnswer answer =
      answer_command_line(std::vector<std::string_view>(argv + 1, argv + argc), ProgramHost::WindowsConsole);
  if (!answer.play) {
    std::fputs(answer.error.c_str(), stderr);
    std::fputs(answer.output.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return 1;
    return answer.exit_status;
  }
  // Everything in the try block, the session last of all, is gone before
  // a handler runs: the console is the player's again there.
  try {
    WindowsConsoleSession session(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE), kThisProgramsClock);
    WindowsSpeaker speaker;
    WindowsFileStore files;
    run_front_end({session.display(), session.keyboard(), session.clock(), speaker, files});
  } catch (const WindowsConsoleError& e) {
    std::fprintf(stderr, "quelmoth: %s\n", e.what());
    return 1;
  } catch (const GameEnds&) {
    // Ctrl-C and its kin (the window closed, a log-off): as a Windows
    // program that Ctrl-C ended, which cmd.exe and PowerShell see so.
    ExitProcess(kInterruptedStatus);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quelmoth: %s\n", e.what());
    return 1;
  }
  return 0;
}

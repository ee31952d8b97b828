// Quelmoth in a desktop window of its own: the same game, with the
// window's screen, keys and clock, SDL's sound and the disk as its devices.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "app/command_line.h"
#include "console/game_end.h"
#include "front_end/clock_speed.h"
#include "front_end/run_front_end.h"
#include "platform/posix/posix_file_store.h"
#include "platform/sdl/ending_signals.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/window_session.h"
#include "platform/terminal/charset/file_names.h"
#include "platform/terminal/charset/locale_charset.h"

namespace {

// The test twin tells its tests how many frames it painted, through the
// file QUELMOTH_FRAME_COUNT names.
void count_frames_for_tests([[maybe_unused]] quelmoth::WindowSession& session) {
#ifdef QUELMOTH_FAST_CLOCK
  if (const char* path = std::getenv("QUELMOTH_FRAME_COUNT")) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) session.count_frames_into(fd);
  }
#endif
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quelmoth;
  CommandLineAnswer answer =
      answer_command_line(std::vector<std::string_view>(argv + 1, argv + argc), ProgramHost::DesktopWindow);
  if (!answer.play) {
    (void)std::fputs(answer.error.c_str(), stderr);
    const bool written = std::fputs(answer.output.c_str(), stdout) >= 0;
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout)) return 1;
    return answer.exit_status;
  }
  int ending_signal = 0;
  // Everything in the try block is gone, the window closed, before a
  // handler runs.
  try {
    // Before any thread starts: the locale's charset names the files, as
    // for the game in a terminal.
    PosixFileStore files(file_names_in(terminal_charset_from_locale()));
    WindowSession session(kThisProgramsClock);
    count_frames_for_tests(session);
    SdlSpeaker speaker;
    run_front_end({session.display(), session.keyboard(), session.clock(), speaker, files});
  } catch (const WindowError& e) {
    (void)std::fprintf(stderr, "quelmoth-sdl: %s\n", e.what());
    return 1;
  } catch (const GameEnds& e) {
    // The window closed: the player is done, as with Esc. A signal ends
    // the program by that signal, so that a shell sees the interrupt.
    if (e.platform_code == 0) return 0;
    ending_signal = e.platform_code;
  } catch (const std::exception& e) {
    (void)std::fprintf(stderr, "quelmoth-sdl: %s\n", e.what());
    return 1;
  }
  if (ending_signal != 0) EndingSignals::end_by(ending_signal);
  return 0;
}

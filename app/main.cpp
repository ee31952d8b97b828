// Quelmoth: an arms business on the PC colour text screen, in a terminal.

#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "app/command_line.h"
#include "console/game_end.h"
#include "front_end/clock_speed.h"
#include "front_end/run_front_end.h"
#include "platform/posix/posix_file_store.h"
#include "platform/speakers/speaker_choice.h"
#include "platform/terminal/charset/file_names.h"
#include "platform/terminal/charset/locale_charset.h"
#include "platform/terminal/tty/quiet_standard_error.h"
#include "platform/terminal/tty/signal_watch.h"
#include "platform/terminal/tty/terminal_error.h"
#include "platform/terminal/tty/terminal_session.h"

int main(int argc, char** argv) {
  using namespace quelmoth;
  CommandLineAnswer answer = answer_command_line(std::vector<std::string_view>(argv + 1, argv + argc));
  if (!answer.play) {
    // A message that standard error cannot take has nowhere else to go.
    (void)std::fputs(answer.error.c_str(), stderr);
    // An answer that could not be written (to a full disk) is a failure,
    // as for any program whose output is its work.
    const bool written = std::fputs(answer.output.c_str(), stdout) >= 0;
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout)) return 1;
    return answer.exit_status;
  }
  // Everything in the try block, the terminal session last of all, is gone
  // before a handler runs: the terminal is the player's again there, and
  // standard error reaches it again.
  try {
    TerminalSession session(STDIN_FILENO, STDOUT_FILENO, kThisProgramsClock);
    QuietStandardError quiet;
    std::unique_ptr<Speaker> speaker;
    {
      SignalsBlockedForNewThreads signals_to_this_thread_only;
      speaker = choose_speaker(STDOUT_FILENO, [&session] { session.ring_bell(); });
    }
    // Names in the locale's charset, as the screen speaks it.
    PosixFileStore files(file_names_in(terminal_charset_from_locale()));
    run_front_end({session.display(), session.keyboard(), session.clock(), *speaker, files});
  } catch (const TerminalError& e) {
    // The status says it failed, whether or not standard error takes the reason.
    (void)std::fprintf(stderr, "quelmoth: %s\n", e.what());
    return 1;
  } catch (const GameEnds& e) {
    // By the signal that ended it, so that a shell loop or script sees the
    // interrupt; a terminal gone under nohup is a failure.
    if (e.platform_code == 0) return 1;
    SignalWatch::end_by(e.platform_code);
  } catch (const std::exception& e) {
    (void)std::fprintf(stderr, "quelmoth: %s\n", e.what());
    return 1;
  }
  // Left with Esc, and a signal came while the last screen went out to a
  // terminal that did not read: that signal ends the game all the same.
  if (int sig = SignalWatch::ending_seen()) SignalWatch::end_by(sig);
  return 0;
}

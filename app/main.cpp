// Quelmoth: an arms business on the PC colour text screen.

#include <cstdio>
#include <unistd.h>

#include "console/console.h"
#include "model/game_state.h"
#include "model/random.h"
#include "platform/posix/posix_file_store.h"
#include "platform/speakers/speaker_choice.h"
#include "platform/terminal/tty/terminal_error.h"
#include "platform/terminal/tty/terminal_session.h"
#include "shell/startup.h"

int main(int argc, char**) {
  using namespace quelmoth;
  (void)argc;  // the game takes no arguments and ignores any it is given
  try {
    TerminalOptions options;
#ifdef QUELMOTH_FAST_CLOCK
    options.fast_clock = true;
#endif
    TerminalSession session(STDIN_FILENO, STDOUT_FILENO, options);
    std::unique_ptr<Speaker> speaker = choose_speaker(STDOUT_FILENO, [&session] { session.ring_bell(); });
    Console console(session.display(), session.keyboard(), session.clock(), *speaker);
    ClockSeededRandom random;
    GameState state;
    PosixFileStore files;
    Game game{console, random, state, files};
    run_game(game);
    return 0;
  } catch (const TerminalError& e) {
    std::fprintf(stderr, "quelmoth: %s\n", e.what());
    return 1;
  } catch (const ProgramExit& e) {
    return e.status;
  }
}

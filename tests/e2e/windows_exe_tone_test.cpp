// The fast-clock twin's tone under wine, recorded: the twin plays in a
// pseudo-terminal in a wine prefix whose sound driver is ALSA, and ALSA's
// default device writes into a WAV file (tests/windows/tone_to_file.conf.in).
// Its pauses pass at once, tone_off straight after tone_on, and the tone
// must still sound. CTest names the prefix, the configuration and the file
// (WindowsExeTone.RecordedFromTheFastTwin).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/game_folder.h"
#include "tests/e2e/pty_harness.h"
#include "tests/support/recorded_tone.h"

namespace quelmoth::testing {
namespace {

using namespace std::chrono_literals;

// The Windows speaker's rate and the least it sounds a tone.
constexpr unsigned kSampleRate = 48000;
constexpr double kShortestToneSeconds = 0.1;

using WindowsExeTone = InTemporaryFolder;

TEST_F(WindowsExeTone, TheBuyCommandsToneIsRecordedFromTheFastTwin) {
  const char* prefix = std::getenv("WINEPREFIX");
  const char* alsa_config = std::getenv("QUELMOTH_ALSA_CONFIG");
  const char* recording = std::getenv("QUELMOTH_TONE_RECORDING");
  ASSERT_TRUE(prefix && alsa_config && recording) << "run by CTest as WindowsExeTone.RecordedFromTheFastTwin";
  std::filesystem::remove(recording);
  const char* path = std::getenv("PATH");
  const char* home = std::getenv("HOME");
  const std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8",
                                        std::string("HOME=") + (home ? home : "/tmp"),
                                        std::string("PATH=") + (path ? path : "/usr/bin:/bin"),
                                        std::string("WINEPREFIX=") + prefix, std::string("WINE_RUN_AUDIO=alsa"),
                                        std::string("ALSA_CONFIG_PATH=") + alsa_config};
  Launch launch;
  launch.arguments = {QUELMOTH_WINDOWS_FAST_EXE};
  {
    PtyProgram game(QUELMOTH_WINE_RUN, 80, 25, env, {}, launch);
    ASSERT_TRUE(game.wait_for_screen(23, "Металл:", 60s));
    game.send("b");  // the tone, then the buy screen
    ASSERT_TRUE(game.wait_for_screen(11, "5.Металл.", 10s));
    game.send("\x1b");  // no tone on the way back
    ASSERT_TRUE(game.wait_for_screen(23, "Металл:", 10s));
    game.send("\x1b");
    ASSERT_EQ(game.wait_exit(10s), 0);
  }
  const double seconds = seconds_of_200_hz(read_wav(recording), kSampleRate);
  // No card keeps the pace, so the length is only roughly the tone's.
  EXPECT_GT(seconds, 0.8 * kShortestToneSeconds);
  EXPECT_LT(seconds, 0.4) << "the fast clock's tone, not a real half-second beep";
}

}  // namespace
}  // namespace quelmoth::testing

// The shipped window program with its real clock, on an X server of its
// own (the intro's pauses take over a minute, so it is one CTest entry
// that runs beside the rest): b typed during the intro opens the buying
// screen once the main screen is there, with the tone, which SDL's disk
// driver records at the device's pace.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/sdl/disk_recording.h"
#include "tests/sdl/window_game.h"

namespace quelmoth::testing {
namespace {

TEST(WindowRealClock, ACommandsToneIsA200HzSquareWaveOfHalfASecond) {
  const std::filesystem::path recording =
      std::filesystem::temp_directory_path() / ("quelmoth-window-tone-" + std::to_string(getpid()) + ".raw");
  WindowGame game(QUELMOTH_SDL_BINARY, test_display(2),
                  {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", recording.string()}});
  // Kept through the intro, taken on the main screen.
  game.key("b");
  ASSERT_TRUE(game.wait_for_text("Пистолеты.", 1, 150'000)) << game.last_read();
  // The device closes once the half second is over.
  std::uintmax_t size = 0;
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::uintmax_t now = std::filesystem::exists(recording) ? std::filesystem::file_size(recording) : 0;
    if (now != 0 && now == size) break;
    size = now;
  }
  game.key("Escape");
  EXPECT_TRUE(game.wait_for_text("Дата:2.1.2003")) << "Esc left the buying screen; the day has gone" << game.last_read();
  game.key("Escape");
  const std::optional<int> status = game.wait_for_exit(2000);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

  const std::vector<std::int16_t> s = disk_recording(recording);
  std::filesystem::remove(recording);
  expect_half_second_of_200_hz(s);
}

}  // namespace
}  // namespace quelmoth::testing

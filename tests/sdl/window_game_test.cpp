// The game in its own window on an X server of the tests' own: the
// window's size and scale, its pixels against the font and the palette,
// keys typed through XTest, a Cyrillic name, the close button, Esc and
// Ctrl-C, and how little it does while nothing changes. The test twin
// (pauses pass at once) plays, so the main screen comes at once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "console/pc_palette.h"
#include "console/pc_colors.h"
#include "console/pc_font.h"
#include "platform/sdl/pc_text_cell.h"
#include "platform/sdl/window_display.h"
#include "platform/sdl/window_fit.h"
#include "tests/e2e/game_folder.h"
#include "tests/sdl/window_game.h"
#include "tests/support/example_game.h"

namespace quelmoth::testing {
namespace {

constexpr const char* kGame = QUELMOTH_SDL_FAST_BINARY;
constexpr const char* kMainScreen = "Дата:1.1.2003";

bool every_pixel_a_pc_colour(const Capture& capture, std::uint32_t& stray) {
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) {
      const std::uint32_t c = capture.pixel(x, y);
      if (std::find(kPcPaletteRgb.begin(), kPcPaletteRgb.end(), c) == kPcPaletteRgb.end()) {
        stray = c;
        return false;
      }
    }
  }
  return true;
}

TEST(WindowGame, IsTheScreenAtTheLargestWholeScaleTheDisplayHolds) {
  struct Case {
    int server;
    int width, height;  // of its screen
  };
  for (const Case& c : {Case{0, 1280, 1024}, Case{1, 1600, 1000}}) {
    SCOPED_TRACE(c.server);
    WindowGame game(kGame, test_display(c.server));
    ASSERT_TRUE(game.wait_for_text(kMainScreen, whole_scale_for(c.width, c.height))) << game.last_read();
    const int scale = whole_scale_for(c.width, c.height);
    EXPECT_EQ(scale, c.server + 1);
    EXPECT_EQ(game.size(), (std::pair{kScreenWidth * scale, kScreenHeight * scale}));
  }
}

TEST(WindowGame, AResizedWindowShowsTheScreenAtAWholeScaleCentredOnBlack) {
  WindowGame game(kGame, test_display(1));
  ASSERT_TRUE(game.wait_for_text(kMainScreen, 2)) << game.last_read();
  struct Case {
    int width, height;
    int scale, left, top;
  };
  for (const Case& c : {Case{1000, 700, 1, 140, 150}, Case{1500, 900, 2, 30, 50}, Case{720, 400, 1, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    game.resize(c.width, c.height);
    ASSERT_EQ(game.size(), (std::pair{c.width, c.height}));
    // Until the game has answered the resize.
    bool shown = false;
    for (int i = 0; i < 200 && !shown; ++i) {
      const Capture capture = game.capture();
      shown = read_screen(capture, c.scale, c.left, c.top).has(kMainScreen) &&
              capture.pixel(c.left - (c.left > 0), c.top) == kPcPaletteRgb[kBlack];
      if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(shown);
    const Capture capture = game.capture();
    std::uint32_t stray = 0;
    EXPECT_TRUE(every_pixel_a_pc_colour(capture, stray)) << std::hex << stray;
    // Black all round the screen.
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        if (x < c.left || x >= c.left + kScreenWidth * c.scale || y < c.top || y >= c.top + kScreenHeight * c.scale) {
          ASSERT_EQ(capture.pixel(x, y), kPcPaletteRgb[kBlack]) << x << "," << y;
        }
      }
    }
  }
}

TEST(WindowGame, ShowsTheMainScreenInTheFontsGlyphsAndThePcsColours) {
  WindowGame game(kGame, test_display());
  ASSERT_TRUE(game.wait_for_text(kMainScreen)) << game.last_read();
  const Capture capture = game.capture();
  std::uint32_t stray = 0;
  EXPECT_TRUE(every_pixel_a_pc_colour(capture, stray)) << std::hex << stray;
  const ReadScreen screen = read_screen(capture, 1);
  // Every cell is a glyph of the font in two colours, but for the cursor's.
  EXPECT_LE(screen.unread, 1);
  EXPECT_TRUE(screen.has("Quelmoth. version"));
  EXPECT_TRUE(screen.has("Купить.(b)"));
  EXPECT_TRUE(screen.has("Товары на складе:"));
  // The title's Q, dot by dot: the font's in red, the rest black.
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      EXPECT_EQ(capture.pixel(x, y), kPcPaletteRgb[x < kPcFontWidth && pc_font_pixel('Q', x, y) ? kRed : kBlack])
          << x << "," << y;
}

TEST(WindowGame, TheKeyNMovesTheDayOn) {
  WindowGame game(kGame, test_display());
  ASSERT_TRUE(game.wait_for_text(kMainScreen)) << game.last_read();
  game.key("n");
  EXPECT_TRUE(game.wait_for_text("Дата:2.1.2003")) << game.last_read();
  game.key("n n");
  EXPECT_TRUE(game.wait_for_text("Дата:4.1.2003")) << game.last_read();
}

TEST(WindowGame, ACyrillicNameReachesTheGameAndTheDisk) {
  WindowGame game(kGame, test_display());
  ASSERT_TRUE(game.wait_for_text(kMainScreen)) << game.last_read();
  game.key("v");
  ASSERT_TRUE(game.wait_for_text("Введите имя файла:")) << game.last_read();
  game.type("игра");
  ASSERT_TRUE(game.wait_for_text("Введите имя файла:игра")) << game.last_read();
  game.key("Return");
  // The store names the file in the locale's charset, UTF-8 here.
  const std::filesystem::path saved = game.folder() / "игра";
  for (int i = 0; i < 200 && !std::filesystem::exists(saved); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(std::filesystem::exists(saved));
  std::ifstream in(saved, std::ios::binary);
  EXPECT_TRUE(is_saved_game(std::string(std::istreambuf_iterator<char>(in), {})));
}

TEST(WindowGame, EndsWithStatusZeroOnEscAndOnTheCloseButton) {
  for (bool close_button : {false, true}) {
    SCOPED_TRACE(close_button ? "close button" : "Esc");
    WindowGame game(kGame, test_display());
    ASSERT_TRUE(game.wait_for_text(kMainScreen)) << game.last_read();
    if (close_button) {
      game.close_window();
    } else {
      game.key("Escape");
    }
    const std::optional<int> status = game.wait_for_exit(2000);
    ASSERT_TRUE(status.has_value()) << "still running 2 s later";
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
  }
}

TEST(WindowGame, EndsByTheSignalThatEndsItAsInATerminal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    WindowGame game(kGame, test_display());
    ASSERT_TRUE(game.wait_for_text(kMainScreen)) << game.last_read();
    kill(game.pid(), sig);
    const std::optional<int> status = game.wait_for_exit(2000);
    ASSERT_TRUE(status.has_value()) << "still running 2 s later";
    EXPECT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), sig);
  }
}

TEST(WindowGame, WithoutADisplayFailsWithItsReason) {
  const CommandOutput out = run_command(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + kGame +
                                        " 2>&1 </dev/null; echo \"status $?\"");
  EXPECT_NE(out.text.find("quelmoth-sdl: no window:"), std::string::npos) << out.text;
  EXPECT_NE(out.text.find("status 1\n"), std::string::npos) << out.text;
}

// A saved game whose sale prices are all below the purchase prices: on its
// main screen nothing blinks. Once the cursor rests, the window paints no
// frame at all; the processor time is printed, not checked.
TEST(WindowGame, PaintsNothingWhileNothingChanges) {
  WindowGame game(kGame, test_display(), {}, {{"example", kExampleFile}});
  ASSERT_TRUE(game.wait_for_text(kMainScreen)) << game.last_read();
  game.key("l");
  ASSERT_TRUE(game.wait_for_text("Введите имя файла:")) << game.last_read();
  game.type("example");
  game.key("Return");
  ASSERT_TRUE(game.wait_for_text("Деньги:987")) << game.last_read();
  // The cursor blinks for a while after the last key, then rests.
  std::this_thread::sleep_for(std::chrono::milliseconds(WindowDisplay::kCursorRestAfterMs + 500));
  const std::uint64_t frames = game.frames();
  const std::uint64_t ns = game.processor_ns();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  EXPECT_EQ(game.frames(), frames);
  const double ms = static_cast<double>(game.processor_ns() - ns) / 1e6;
  std::printf("processor time over 3 s of the main screen with nothing blinking: %.3f ms\n", ms);
  RecordProperty("idle_processor_ms_per_3s", std::to_string(ms));
}

}  // namespace
}  // namespace quelmoth::testing

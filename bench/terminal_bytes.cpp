// Bytes the terminal writer sends: the intro's rain and a main-screen
// redraw, at each colour depth.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "bench/figures.h"
#include "console/console.h"
#include "console/cp866.h"
#include "game/game.h"
#include "platform/terminal/output/terminal_writer.h"
#include "shell/main_screen.h"
#include "tests/support/memory_file_store.h"

namespace {

using namespace quelmoth;

class InstantClock : public Clock {
 public:
  std::uint64_t now_ms() override { return now_; }
  void sleep_until(std::uint64_t deadline_ms) override { now_ = std::max(now_, deadline_ms); }

 private:
  std::uint64_t now_ = 0;
};

class NoKeys : public Keyboard {
 public:
  std::optional<KeyPress> take_key() override { return std::nullopt; }
  void wait_for_input() override {}
};

class NoSound : public Speaker {
 public:
  void tone_on(std::uint16_t) override {}
  void tone_off() override {}
};

// The main screen draws nothing at random; this is never asked.
class FixedRandom : public Random {
 public:
  std::uint16_t random_below(std::uint16_t) override { return 0; }
  void reseed_from_clock() override {}
};

struct Counted {
  explicit Counted(ColorDepth depth) : writer([this](std::string_view b) { bytes += b.size(); ++flushes; }, depth) {
    writer.set_terminal({1, 1}, kColumns, kRows);
    console.open_console();
    bytes = 0;
    flushes = 0;
  }
  std::size_t bytes = 0;
  std::size_t flushes = 0;
  TerminalWriter writer;
  InstantClock clock;
  NoKeys keys;
  NoSound sound;
  Console console{writer, keys, clock, sound};
};

GameState typical_state() {
  GameState s;
  s.day = 17;
  s.month = 4;
  s.year = 2003;
  s.money = 12850;
  s.buy_price = {412, 1380, 2975, 160, 42};
  s.sell_price = {455, 1210, 3120};
  s.stock = {14, 3, 0, 55, 120};
  return s;
}

const char* name_of(ColorDepth d) {
  switch (d) {
    case ColorDepth::TrueColor: return "TrueColor";
    case ColorDepth::Indexed256: return "Indexed256";
    case ColorDepth::Ansi16: return "Ansi16";
    case ColorDepth::LinuxConsole: return "LinuxConsole";
  }
  return "?";
}

}  // namespace

void quelmoth::bench::print_terminal_bytes() {
  constexpr int kRainCharacters = 34000;
  for (ColorDepth depth : {ColorDepth::Ansi16, ColorDepth::TrueColor, ColorDepth::LinuxConsole}) {
    Counted rain(depth);
    std::mt19937 rng(1);
    std::size_t glyph_bytes = 0;
    for (int i = 0; i < kRainCharacters; ++i) {
      auto code = static_cast<std::uint8_t>(32 + rng() % 200);
      glyph_bytes += cp866_glyph_utf8(code).size();
      rain.console.set_color(10);
      rain.console.write_text(Cp866Text::of_code(code));
    }
    std::printf("%-12s rain: %d characters from (1, 1), %zu bytes, %.3f bytes per character (glyphs alone %.3f)\n",
                name_of(depth), kRainCharacters, rain.bytes, static_cast<double>(rain.bytes) / kRainCharacters,
                static_cast<double>(glyph_bytes) / kRainCharacters);

    Counted screen(depth);
    FixedRandom random;
    GameState state = typical_state();
    testing::MemoryFileStore files;
    Game game{screen.console, random, state, files};
    draw_main_screen(game);
    std::size_t first = screen.bytes;
    screen.bytes = 0;
    screen.flushes = 0;
    draw_main_screen(game);
    std::printf("%-12s main screen: first draw %zu bytes, redraw %zu bytes in %zu flushes\n", name_of(depth), first,
                screen.bytes, screen.flushes);
  }
}

// Bytes and writes the terminal writer sends: the intro's rain, the main
// screen after `n`, and the writes of every kind of command, at each
// colour depth, and on a terminal without background-colour erase (GNU
// screen), where blanks cost their bytes.

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "bench/figures.h"
#include "bench/fixed_devices.h"
#include "console/console.h"
#include "console/cp866.h"
#include "console/pc_colors.h"
#include "game/game.h"
#include "platform/terminal/charset/glyph_table.h"
#include "platform/terminal/output/cursor_moves.h"
#include "platform/terminal/output/sgr_change.h"
#include "platform/terminal/output/terminal_writer.h"
#include "play/command_loop.h"
#include "play/day_steps.h"
#include "play/main_screen.h"
#include "tests/support/memory_file_store.h"

namespace {

using namespace quelmoth;

const char* name_of(ColorDepth d) {
  switch (d) {
    case ColorDepth::TrueColor: return "TrueColor";
    case ColorDepth::Indexed256: return "Indexed256";
    case ColorDepth::Ansi16: return "Ansi16";
    case ColorDepth::LinuxConsole: return "LinuxConsole";
  }
  return "?";
}

double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What one command cost the terminal, from one wait for a key to the next.
struct Command {
  char key = 0;
  std::size_t bytes = 0;
  int writes = 0;
  int writes_before_tone = 0;  // -1 when the command sounds no tone
  std::size_t floor = 0;       // the changed cells alone, see floor_bytes
};

// The game on a terminal writer whose writes are counted, with keys handed
// over one per wait, so that each key's work is one command.
class CountedGame : Keyboard, Speaker {
 public:
  explicit CountedGame(ColorDepth depth, BackgroundErase erase = BackgroundErase::Fills)
      : writer_([this](std::string_view b) { count(b); }, depth, utf8_glyph_table(), erase),
        palette_(palette_for(depth)) {
    writer_.set_terminal({1, 1}, kColumns, kRows);
  }

  // The intro's rain: `count` characters from (1, 1), then the pause.
  void rain(int count) {
    console_.open_console();
    std::mt19937 rng(1);
    for (int i = 0; i < count; ++i) {
      console_.set_color(kLightGreen);
      console_.write_text(Cp866Text::of_code(static_cast<std::uint8_t>(32 + rng() % 200)));
    }
    console_.delay_ms(34000);
  }

  // A new game's main screen, then `keys` as the player types them; Esc last.
  void play(std::string_view keys) {
    console_.open_console();
    new_game(game_);
    draw_main_screen(game_);
    keys_.assign(keys.begin(), keys.end());
    keys_.push_back(static_cast<char>(kKeyEsc));
    run_command_loop(game_);
  }

  std::size_t bytes = 0;
  int writes = 0;
  std::vector<Command> commands;  // the first is the first main screen
  std::vector<ScreenModel> screens;  // as each command left it

 private:
  void count(std::string_view b) {
    bytes += b.size();
    ++writes;
    current_.bytes += b.size();
    ++current_.writes;
  }

  std::optional<KeyPress> take_key() override {
    if (!ready_ || keys_.empty()) return std::nullopt;
    ready_ = false;
    current_ = Command{keys_.front(), 0, 0, -1, 0};
    KeyPress key{static_cast<std::uint8_t>(keys_.front()), 0};
    keys_.pop_front();
    return key;
  }
  // The game has shown everything and waits: the command so far is complete.
  void wait_for_input() override {
    current_.floor = floor_bytes(shown_, console_.screen());
    shown_ = console_.screen();
    screens.push_back(shown_);
    commands.push_back(current_);
    current_ = Command{};
    ready_ = true;
  }
  void tone_on(std::uint16_t) override {
    if (current_.writes_before_tone < 0) current_.writes_before_tone = current_.writes;
  }
  void tone_off() override {}

  // The bytes of the changed glyphs and nothing else but the moves and
  // colour changes that take the terminal to them, in row order, and the
  // move to the cursor: what any writer must send at the least when it
  // draws each changed cell once. A blank's foreground does not show.
  std::size_t floor_bytes(const ScreenModel& before, const ScreenModel& after) {
    const GlyphTable& glyphs = utf8_glyph_table();
    auto blank = [&](std::uint8_t ch) { return glyphs[ch] == " "; };
    std::size_t total = 0;
    std::optional<Position> cursor = before.cursor;
    for (int row = 1; row <= kRows; ++row)
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& was = before.at(column, row);
        const Cell& is = after.at(column, row);
        bool same_fg = ((was.attr ^ is.attr) & ~kBackgroundBits) == 0;
        if (glyphs[was.ch] == glyphs[is.ch] && background_of(was.attr) == background_of(is.attr) && (blank(is.ch) || same_fg))
          continue;
        total += cursor_move(cursor, {column, row}).size();
        std::uint8_t attr = is.attr;
        if (blank(is.ch) && floor_attr_) attr = static_cast<std::uint8_t>((*floor_attr_ & ~kBackgroundBits) | (is.attr & kBackgroundBits));
        total += sgr_change(palette_, floor_attr_, attr).size();
        floor_attr_ = attr;
        total += glyphs[is.ch].size();
        cursor = Position{column + 1, row};
      }
    return total + cursor_move(cursor, after.cursor).size();
  }

  TerminalWriter writer_;
  const SgrPalette& palette_;
  InstantClock clock_;
  Console console_{writer_, *this, clock_, *this};
  FixedSeedRandom random_;
  GameState state_;
  testing::MemoryFileStore files_;
  Game game_{console_, random_, state_, files_};
  std::deque<char> keys_;
  bool ready_ = false;
  Command current_;
  ScreenModel shown_;
  std::optional<std::uint8_t> floor_attr_;
};

// The name a line of figures starts with.
std::string label(ColorDepth depth, BackgroundErase erase) {
  return std::string(name_of(depth)) + (erase == BackgroundErase::Default ? " no bce" : "");
}

void print_rain(ColorDepth depth, BackgroundErase erase) {
  constexpr int kRainCharacters = 34000;
  std::mt19937 rng(1);
  std::size_t glyph_bytes = 0;
  for (int i = 0; i < kRainCharacters; ++i) glyph_bytes += cp866_glyph_utf8(static_cast<std::uint8_t>(32 + rng() % 200)).size();
  CountedGame game(depth, erase);
  double start = cpu_ms();
  game.rain(kRainCharacters);
  double spent = cpu_ms() - start;
  std::printf("%-12s rain: %d characters from (1, 1), %zu bytes in %d writes, %.3f bytes per character "
              "(glyphs alone %.3f); %.1f ms of processor time, %.0f ns per character\n",
              label(depth, erase).c_str(), kRainCharacters, game.bytes, game.writes,
              static_cast<double>(game.bytes) / kRainCharacters, static_cast<double>(glyph_bytes) / kRainCharacters,
              spent, spent * 1e6 / kRainCharacters);
}

void print_next_day(ColorDepth depth, BackgroundErase erase) {
  constexpr int kPresses = 60;
  CountedGame game(depth, erase);
  game.play(std::string(kPresses, 'n'));
  std::size_t bytes = 0, floor = 0, least = SIZE_MAX, most = 0;
  int writes = 0, most_writes = 0;
  for (std::size_t i = 1; i < game.commands.size(); ++i) {
    const Command& c = game.commands[i];
    bytes += c.bytes;
    floor += c.floor;
    least = std::min(least, c.bytes);
    most = std::max(most, c.bytes);
    writes += c.writes;
    most_writes = std::max(most_writes, c.writes);
  }
  const auto presses = static_cast<double>(game.commands.size() - 1);
  std::printf("%-12s main screen after n, %d presses: %.1f bytes per press (%zu to %zu), floor %.1f "
              "(changed glyphs with their moves and colour changes); %.2f writes per press, at most %d; "
              "first screen %zu bytes\n",
              label(depth, erase).c_str(), kPresses, static_cast<double>(bytes) / presses, least, most,
              static_cast<double>(floor) / presses, writes / presses, most_writes, game.commands[0].bytes);
  if (depth != ColorDepth::Indexed256 || erase != BackgroundErase::Fills) return;
#ifndef QUELMOTH_NCURSES_REFERENCE
  std::printf("%-12s ncurses is not installed: no reference for these screens\n", "");
#else
  std::vector<std::size_t> reference = bench::ncurses_bytes(game.screens);
  if (reference.size() != game.screens.size()) {
    std::printf("%-12s ncurses could not draw the same screens here\n", "");
    return;
  }
  std::size_t total = 0, low = SIZE_MAX, high = 0;
  for (std::size_t i = 1; i < reference.size(); ++i) {
    total += reference[i];
    low = std::min(low, reference[i]);
    high = std::max(high, reference[i]);
  }
  std::printf("%-12s the same screens by ncurses, erase() and refresh() on xterm-256color: %.1f bytes per press "
              "(%zu to %zu)\n",
              "", static_cast<double>(total) / presses, low, high);
#endif
}

// Every command, the tone's among them: b, s and p sound it before their
// screen opens.
void print_writes_per_command() {
  constexpr std::string_view kRound =
      "n"
      "b1" "1\r"
      "s1" "1\r"
      "p1" "0\r"
      "s2" "30000\r" "\r" "\x1b"
      "vbench\r"
      "lbench\r"
      "p\x1b"
      "x";  // no command: nothing
  std::string keys;
  for (int i = 0; i < 5; ++i) keys += kRound;
  CountedGame game(ColorDepth::Indexed256);
  game.play(keys);
  int waits = 0, most = 0, toned = 0, most_before = 0, most_after = 0;
  for (std::size_t i = 1; i < game.commands.size(); ++i) {
    const Command& c = game.commands[i];
    ++waits;
    most = std::max(most, c.writes);
    if (c.writes_before_tone >= 0) {
      ++toned;
      most_before = std::max(most_before, c.writes_before_tone);
      most_after = std::max(most_after, c.writes - c.writes_before_tone);
    }
  }
  std::printf("every command, %d key presses: at most %d write per key press; the %d presses that sound the "
              "tone: at most %d write before it, %d after\n",
              waits, most, toned, most_before, most_after);
}

}  // namespace

void quelmoth::bench::print_terminal_bytes() {
  for (ColorDepth depth : {ColorDepth::Indexed256, ColorDepth::Ansi16, ColorDepth::TrueColor, ColorDepth::LinuxConsole}) {
    print_rain(depth, BackgroundErase::Fills);
    print_next_day(depth, BackgroundErase::Fills);
  }
  // GNU screen as it comes: the same, with every blank drawn.
  print_rain(ColorDepth::Indexed256, BackgroundErase::Default);
  print_next_day(ColorDepth::Indexed256, BackgroundErase::Default);
  print_writes_per_command();
}

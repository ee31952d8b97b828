#include "tests/fuzz/terminal_writer_check.h"

#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/cp866.h"
#include "platform/terminal/output/terminal_writer.h"
#include "tests/fuzz/property.h"
#include "tests/support/fake_devices.h"
#include "tests/support/vterm_terminal.h"

namespace quelmoth::fuzzing {
namespace {

using testing::VtermTerminal;

struct Size {
  int columns, rows;
};
// All big enough for the game; a smaller one shows the notice instead.
constexpr std::array<Size, 8> kSizes = {
    {{80, 25}, {81, 26}, {100, 30}, {80, 40}, {90, 36}, {132, 43}, {80, 26}, {120, 25}}};
constexpr std::array<ColorDepth, 4> kDepths = {ColorDepth::Ansi16, ColorDepth::Indexed256, ColorDepth::TrueColor,
                                               ColorDepth::LinuxConsole};

// The input's bytes one at a time; zeros once it has run out.
class Bytes {
 public:
  explicit Bytes(std::string_view input) : rest_(input) {}
  bool empty() const { return rest_.empty(); }
  std::uint8_t next() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  std::string_view take(std::size_t n) {
    const std::string_view piece = rest_.substr(0, n);
    rest_.remove_prefix(piece.size());
    return piece;
  }

 private:
  std::string_view rest_;
};

// One model cell as the terminal must show it. A blank shows only its
// background, so its foreground and blink count only under the cursor,
// which terminals draw in the cell's foreground.
bool shows(const VtermTerminal::Look& got, Cell want, ColorDepth depth, bool under_cursor) {
  const int fg = want.attr & 0x0F, bg = (want.attr >> 4) & 0x07;
  const char32_t glyph = cp866_to_unicode(want.ch);
  if (got.glyph != glyph || got.background != bg || got.underline || got.reverse) return false;
  if (glyph == U' ' && !under_cursor) return true;
  const bool bold = depth == ColorDepth::LinuxConsole && fg >= 8;
  return got.foreground == fg && got.blink == ((want.attr & kBlinkBit) != 0) && got.bold == bold;
}

// The console's reports to the writer, and at each wait the terminal
// held against the model once the game's first clear has decided every cell.
class Watching : public Display {
 public:
  Watching(TerminalWriter& writer, VtermTerminal& term, ColorDepth depth)
      : writer_(writer), term_(term), depth_(depth) {}
  void watch(const ScreenModel& model) { model_ = &model; }

  Position open(const ScreenModel& model) override { return writer_.open(model); }
  void cell_written(Position p, Cell c) override { writer_.cell_written(p, c); }
  void scrolled(std::uint8_t a) override { writer_.scrolled(a); }
  void cleared(std::uint8_t a) override { writer_.cleared(a); }
  void cursor_moved(Position p) override { writer_.cursor_moved(p); }
  void flush() override {
    writer_.flush();
    if (model_ != nullptr) check();
  }

  void check() const {
    const ScreenModel& model = *model_;
    for (int row = 1; row <= term_.rows(); ++row) {
      for (int column = 1; column <= term_.columns(); ++column) {
        const VtermTerminal::Look got = term_.cell(column, row);
        if (column > kColumns || row > kRows) {
          require(got.glyph == U' ', "text beside or below the game's screen");
          continue;
        }
        require(shows(got, model.at(column, row), depth_, Position{column, row} == model.cursor),
                "a cell of the terminal differs from the model");
      }
    }
    require(term_.cursor() == model.cursor, "the terminal's cursor is not the model's");
    require(term_.cursor_visible(), "the cursor is hidden");
    require(!term_.used_alternate_screen(), "the alternate screen was used");
    require(term_.lowest_row_scrolled() <= kRows, "rows below the game scrolled");
  }

 private:
  TerminalWriter& writer_;
  VtermTerminal& term_;
  ColorDepth depth_;
  const ScreenModel* model_ = nullptr;
};

// Input format: a settings byte (bits 0-1 the colour depth, bit 2 no
// background-colour erase, bits 3-5 the size), the terminal's cursor at
// start (column and row bytes, taken modulo the size), then operations:
// a byte whose value modulo 12 picks one, and the bytes it takes.
class Game {
 public:
  Game(std::uint8_t settings, Bytes& bytes)
      : bytes_(bytes),
        depth_(kDepths[settings & 3]),
        erase_((settings & 4) != 0 ? BackgroundErase::Default : BackgroundErase::Fills),
        size_(kSizes[(settings >> 3) & 7]),
        term_(size_.columns, size_.rows, depth_ == ColorDepth::LinuxConsole, erase_ == BackgroundErase::Fills),
        writer_([this](std::string_view out) { term_.feed(out); }, depth_, utf8_glyph_table(), erase_),
        watching_(writer_, term_, depth_) {}

  void run() {
    const int column = 1 + bytes_.next() % size_.columns;
    const int row = 1 + bytes_.next() % size_.rows;
    term_.feed("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
    writer_.set_terminal({column, row}, size_.columns, size_.rows);
    console_.open_console();
    // The first clear decides every cell; the terminal is held to the
    // model from there on.
    console_.clear_screen();
    console_.key_waiting();
    term_.forget_scrolls();
    watching_.watch(console_.screen());
    watching_.check();
    while (!bytes_.empty()) step();
    console_.key_waiting();
  }

 private:
  void step() {
    switch (bytes_.next() % 12) {
      case 0: console_.clear_screen(); break;
      case 1: {
        const int column = 1 + bytes_.next() % kColumns;
        console_.move_to(column, 1 + bytes_.next() % kRows);
        break;
      }
      case 2: console_.set_color(bytes_.next()); break;
      case 3: console_.write_text(Cp866Text::from_bytes(bytes_.take(1 + bytes_.next() % 16))); break;
      case 4: write_long(); break;
      case 5: console_.new_line(); break;
      case 6: {
        const int high = bytes_.next();
        console_.write_number(static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | bytes_.next())));
        break;
      }
      case 7: console_.key_waiting(); break;
      case 8: console_.delay_ms(bytes_.next()); break;
      case 9: rain(); break;
      case 10: read_line(); break;
      default: resize(); break;
    }
  }

  // Text that wraps and scrolls: its bytes from a small generator.
  void write_long() {
    std::uint32_t state = 1u + bytes_.next();
    const int length = 80 * (1 + bytes_.next() % 4) + bytes_.next() % 80;
    std::string text;
    for (int i = 0; i < length; ++i) {
      state = state * 1664525u + 1013904223u;
      text += static_cast<char>(state >> 24);
    }
    console_.write_text(Cp866Text::from_bytes(text));
  }

  void rain() {
    std::uint32_t state = 1u + bytes_.next();
    const int count = 1 + bytes_.next() * 4;
    for (int i = 0; i < count; ++i) {
      state = state * 1664525u + 1013904223u;
      console_.set_color(static_cast<std::uint8_t>(10 + (state >> 30)));
      console_.write_text(Cp866Text::of_code(static_cast<std::uint8_t>(32 + (state >> 24) % 224)));
    }
  }

  // Typed keys, echoed and edited, then Enter: Backspace, Esc, Tab and an
  // arrow among the characters.
  void read_line() {
    const int keys = bytes_.next() % 40;
    std::uint64_t time = clock_.now_ms();
    for (int i = 0; i < keys; ++i) {
      const std::uint8_t byte = bytes_.next();
      KeyPress key{byte, 0};
      if (byte < 32) {
        static constexpr std::array<KeyPress, 4> kControls = {{{kKeyBackspace, 0}, {kKeyEsc, 0}, {9, 0}, {0, 75}}};
        key = kControls[byte % 4];
      }
      time += byte % 3 == 0 ? 30 : 0;
      keyboard_.at(time, key);
    }
    keyboard_.at(time, KeyPress{kKeyEnter, 0});
    console_.read_line();
  }

  // The window changes size: the shell's text and the cursor can no
  // longer be trusted, and the game comes back from the model.
  void resize() {
    const Size size = kSizes[bytes_.next() % kSizes.size()];
    term_.feed("\x1b[r\x1b[0m\x1b[2J\x1b[3;3Hshell\x1b[?25l");
    term_.resize(size.columns, size.rows);
    writer_.set_size(size.columns, size.rows);
    writer_.repaint();
    writer_.flush();
    term_.forget_scrolls();
    watching_.check();
  }

  Bytes& bytes_;
  ColorDepth depth_;
  BackgroundErase erase_;
  Size size_;
  VtermTerminal term_;
  TerminalWriter writer_;
  Watching watching_;
  testing::VirtualClock clock_;
  testing::ScriptedKeyboard keyboard_{clock_};
  testing::RecordingSpeaker speaker_{clock_};
  Console console_{watching_, keyboard_, clock_, speaker_};
};

}  // namespace

void check_terminal_writer(std::string_view input) {
  if (input.empty()) return;
  Bytes bytes(input.substr(1));
  Game game(static_cast<std::uint8_t>(input.front()), bytes);
  game.run();
}

}  // namespace quelmoth::fuzzing

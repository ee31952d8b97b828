#include "tests/support/vterm_terminal.h"

#include <vterm.h>

#include <algorithm>
#include <array>

#include "console/cp866.h"

namespace quelmoth::testing {
namespace {

// ANSI colour index -> PC colour number (ANSI 1 red is PC 4, and so on).
constexpr std::array<int, 8> kAnsiToPc = {0, 4, 2, 6, 1, 5, 3, 7};

struct Rgb {
  int r, g, b;
};
// The VGA text palette.
constexpr std::array<Rgb, 16> kVga = {{
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

// xterm's colours 16..255: a 6x6x6 cube, then 24 greys.
Rgb xterm_colour(int index) {
  if (index >= 232) {
    int grey = 8 + 10 * (index - 232);
    return {grey, grey, grey};
  }
  constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  int i = index - 16;
  return {kLevels[static_cast<std::size_t>(i / 36)], kLevels[static_cast<std::size_t>(i / 6 % 6)],
          kLevels[static_cast<std::size_t>(i % 6)]};
}

// The entry among xterm's 16..255 nearest to PC colour `pc`.
int nearest_index(int pc) {
  const Rgb& v = kVga[static_cast<std::size_t>(pc)];
  int nearest = 16;
  int best = 1 << 30;
  for (int i = 16; i < 256; ++i) {
    Rgb x = xterm_colour(i);
    int d = (x.r - v.r) * (x.r - v.r) + (x.g - v.g) * (x.g - v.g) + (x.b - v.b) * (x.b - v.b);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

// The PC colour whose nearest entry among xterm's 16..255 is `index`.
int pc_colour_of_index(int index) {
  static const std::array<int, 16> nearest_of_pc = [] {
    std::array<int, 16> table{};
    for (int pc = 0; pc < 16; ++pc) table[static_cast<std::size_t>(pc)] = nearest_index(pc);
    return table;
  }();
  for (int pc = 0; pc < 16; ++pc)
    if (nearest_of_pc[static_cast<std::size_t>(pc)] == index) return pc;
  return VtermTerminal::kNotPc;
}

int pc_colour(const VTermColor& c) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return VtermTerminal::kNotPc;
  if (VTERM_COLOR_IS_INDEXED(&c)) {
    int i = c.indexed.idx;
    if (i < 8) return kAnsiToPc[i];
    if (i < 16) return 8 + kAnsiToPc[i - 8];
    return pc_colour_of_index(i);
  }
  for (int pc = 0; pc < 16; ++pc)
    if (kVga[pc].r == c.rgb.red && kVga[pc].g == c.rgb.green && kVga[pc].b == c.rgb.blue) return pc;
  return VtermTerminal::kNotPc;
}

int on_termprop(VTermProp prop, VTermValue* value, void* user) {
  auto* events = static_cast<VtermTerminal::Events*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) events->cursor_visible = value->boolean;
  if (prop == VTERM_PROP_ALTSCREEN && value->boolean) events->alternate_screen = true;
  return 1;
}

int on_moverect(VTermRect dest, VTermRect src, void* user) {
  auto* events = static_cast<VtermTerminal::Events*>(user);
  events->lowest_row_scrolled = std::max({events->lowest_row_scrolled, dest.end_row, src.end_row});
  return 1;
}

// Where `bytes` stop holding only whole UTF-8 characters: before a
// character whose last bytes have not come yet.
std::size_t whole_utf8_length(std::string_view bytes) {
  for (std::size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
    auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return length > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

// The length of the escape sequence at `at` (ESC and all), or 0 while it
// has not ended within `bytes`. Only the forms the game sends matter: CSI
// with its parameters, and ESC with one more byte.
std::size_t sequence_length_at(std::string_view bytes, std::size_t at) {
  if (at + 1 >= bytes.size()) return 0;
  if (bytes[at + 1] != '[') return 2;
  for (std::size_t end = at + 2; end < bytes.size(); ++end) {
    auto b = static_cast<unsigned char>(bytes[end]);
    if (b >= 0x40 && b <= 0x7E) return end - at + 1;
    if (b < 0x20 || b > 0x3F) return end - at;  // no sequence: cut off
  }
  return 0;
}

// Up to the start of an escape sequence that has not ended yet.
std::size_t whole_sequences_length(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != '\x1b') continue;
    const std::size_t length = sequence_length_at(bytes, at);
    if (length == 0) return at;
    at += length - 1;
  }
  return bytes.size();
}

// The length of the control at `at` if it erases or scrolls: line feed and
// its kin, index, next line and reverse index, ED, EL, ECH, IL, DL, SU, SD,
// ICH and DCH. 0 for anything else.
std::size_t erasing_control_at(std::string_view bytes, std::size_t at) {
  const char b = bytes[at];
  if (b == '\n' || b == '\v' || b == '\f') return 1;
  if (b != '\x1b') return 0;
  const std::size_t length = sequence_length_at(bytes, at);
  if (length == 2) return std::string_view("DEM").find(bytes[at + 1]) != std::string_view::npos ? 2 : 0;
  if (length < 3) return 0;
  return std::string_view("JKXLMST@P").find(bytes[at + length - 1]) != std::string_view::npos ? length : 0;
}

// The SGR parameters that set `c` again: `base` 38 for the foreground, 48
// for the background.
std::string colour_parameters(const VTermColor& c, int base) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return std::to_string(base + 1);
  if (VTERM_COLOR_IS_INDEXED(&c)) return std::to_string(base) + ";5;" + std::to_string(c.indexed.idx);
  return std::to_string(base) + ";2;" + std::to_string(c.rgb.red) + ";" + std::to_string(c.rgb.green) + ";" +
         std::to_string(c.rgb.blue);
}

void on_output(const char* bytes, std::size_t length, void* user) {
  const auto& answer = *static_cast<std::function<void(std::string_view)>*>(user);
  if (answer) answer(std::string_view(bytes, length));
}

constexpr VTermScreenCallbacks kCallbacks = {
    .damage = nullptr,
    .moverect = on_moverect,
    .movecursor = nullptr,
    .settermprop = on_termprop,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

}  // namespace

VtermTerminal::VtermTerminal(int columns, int rows, bool bold_is_bright, bool background_erase)
    : vt_(vterm_new(rows, columns)), columns_(columns), rows_(rows), background_erase_(background_erase) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, on_output, &answer_);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kCallbacks, &events_);
  vterm_screen_reset(screen_, 1);
  vterm_state_set_bold_highbright(vterm_obtain_state(vt_), bold_is_bright ? 1 : 0);
}

VtermTerminal::~VtermTerminal() { vterm_free(vt_); }

void VtermTerminal::feed(std::string_view bytes) {
  // libvterm 0.3 shows a character cut after its first byte, between two
  // writes, as two U+FFFD: it gets whole characters only.
  unfed_ += bytes;
  std::size_t whole = whole_utf8_length(unfed_);
  if (!background_erase_) whole = std::min(whole, whole_sequences_length(std::string_view(unfed_).substr(0, whole)));
  write_to_emulator(std::string_view(unfed_).substr(0, whole));
  unfed_.erase(0, whole);
}

void VtermTerminal::write_to_emulator(std::string_view bytes) {
  if (background_erase_) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    return;
  }
  std::size_t done = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = erasing_control_at(bytes, at);
    if (length == 0) {
      at += bytes[at] == '\x1b' ? std::max<std::size_t>(1, sequence_length_at(bytes, at)) : 1;
      continue;
    }
    vterm_input_write(vt_, bytes.data() + done, at - done);
    erase_in_default_colours(bytes.substr(at, length));
    at += length;
    done = at;
  }
  vterm_input_write(vt_, bytes.data() + done, bytes.size() - done);
}

void VtermTerminal::erase_in_default_colours(std::string_view control) {
  VTermState* state = vterm_obtain_state(vt_);
  VTermValue foreground{}, background{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
  const std::string around = "\x1b[39;49m" + std::string(control) + "\x1b[" +
                             colour_parameters(foreground.color, 38) + ";" +
                             colour_parameters(background.color, 48) + "m";
  vterm_input_write(vt_, around.data(), around.size());
}

void VtermTerminal::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vt_, rows, columns);
}

VtermTerminal::Look VtermTerminal::cell(int column, int row) const {
  VTermScreenCell c{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c);
  Look look;
  look.glyph = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
  look.foreground = pc_colour(c.fg);
  look.background = pc_colour(c.bg);
  look.blink = c.attrs.blink;
  look.bold = c.attrs.bold;
  look.underline = c.attrs.underline != 0;
  look.reverse = c.attrs.reverse;
  if (VTERM_COLOR_IS_INDEXED(&c.fg)) look.foreground_index = c.fg.indexed.idx;
  if (VTERM_COLOR_IS_INDEXED(&c.bg)) look.background_index = c.bg.indexed.idx;
  return look;
}

std::string VtermTerminal::row_text(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &c);
    if (c.width == 0) continue;  // the right half of a wide character
    append_utf8(text, c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]));
  }
  return text;
}

Position VtermTerminal::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.col + 1, pos.row + 1};
}

}  // namespace quelmoth::testing

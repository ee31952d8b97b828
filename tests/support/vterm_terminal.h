#pragma once
// A real terminal emulator (libvterm), the one wrapper of it: the writer's
// tests feed it the writer's bytes, the end-to-end harness a program's
// output, and both read back cells in PC terms or rows as text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "console/screen_model.h"

struct VTerm;
struct VTermScreen;

namespace quelmoth::testing {

class VtermTerminal {
 public:
  // `bold_is_bright` makes SGR 1 brighten colours 0..7, as the Linux
  // console does. Without `background_erase` the terminal erases (ED, EL,
  // ECH, the rows a scroll brings in) in its default colours, whatever the
  // colours set, as GNU screen does as it comes: libvterm always erases in
  // the current ones, so each erase runs with the default colours set and
  // the colours set before put back after it.
  VtermTerminal(int columns, int rows, bool bold_is_bright = false, bool background_erase = true);
  ~VtermTerminal();
  VtermTerminal(const VtermTerminal&) = delete;
  VtermTerminal& operator=(const VtermTerminal&) = delete;

  // UTF-8 in any pieces: a character cut at the end of one piece is held
  // until its last bytes come.
  void feed(std::string_view bytes);
  void resize(int columns, int rows);
  // Where the terminal's answers go (the cursor-position report); unless
  // told, nowhere.
  void on_answer(std::function<void(std::string_view)> answer) { answer_ = std::move(answer); }

  // A cell in the PC's terms. Colours are PC numbers; kNotPc when the
  // terminal has its default colour or one the PC palette does not have.
  static constexpr int kNotPc = -1;
  struct Look {
    char32_t glyph = U' ';
    int foreground = kNotPc;
    int background = kNotPc;
    bool blink = false;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    // The terminal's own palette index of each colour; -1 for a direct or
    // default colour.
    int foreground_index = -1;
    int background_index = -1;
  };
  Look cell(int column, int row) const;  // 1-based
  // A row as UTF-8, trailing blanks kept, a wide character once.
  std::string row_text(int row) const;
  Position cursor() const;               // 1-based
  bool cursor_visible() const { return events_.cursor_visible; }
  bool used_alternate_screen() const { return events_.alternate_screen; }
  // The lowest row (1-based) any scroll has moved since the last reset;
  // 0 when nothing scrolled.
  int lowest_row_scrolled() const { return events_.lowest_row_scrolled; }
  void forget_scrolls() { events_.lowest_row_scrolled = 0; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // What the emulator reports through its callbacks.
  struct Events {
    bool cursor_visible = true;
    bool alternate_screen = false;
    int lowest_row_scrolled = 0;
  };

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  int columns_, rows_;
  Events events_;
  // Feeds the emulator whole characters, each erase in the default colours
  // where the terminal has no background-colour erase.
  void write_to_emulator(std::string_view bytes);
  void erase_in_default_colours(std::string_view control);

  bool background_erase_;
  std::string unfed_;  // the start of a character or sequence the emulator has not seen yet
  std::function<void(std::string_view)> answer_;
};

}  // namespace quelmoth::testing

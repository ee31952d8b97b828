#pragma once
// A real terminal emulator (libvterm) for the writer's tests: feed it the
// writer's bytes, then read back cells in PC terms.

#include <cstdint>
#include <string_view>

#include "console/screen_model.h"

struct VTerm;
struct VTermScreen;

namespace quelmoth::testing {

class VtermTerminal {
 public:
  // `bold_is_bright` makes SGR 1 brighten colours 0..7, as the Linux console does.
  VtermTerminal(int columns, int rows, bool bold_is_bright = false);
  ~VtermTerminal();
  VtermTerminal(const VtermTerminal&) = delete;
  VtermTerminal& operator=(const VtermTerminal&) = delete;

  void feed(std::string_view bytes);
  void resize(int columns, int rows);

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
  };
  Look cell(int column, int row) const;  // 1-based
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
};

}  // namespace quelmoth::testing

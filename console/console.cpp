#include "console/console.h"

#include <string>
#include <utility>

namespace quelmoth {

void Console::open_console() {
  model_.cursor = display_.open(model_);
  // No display tells the colour of the cell under the cursor (a terminal
  // cannot read it back); a console in its usual state shows light grey on
  // black there.
  model_.attr = kLightGreyOnBlack;
  pending_code_ = 0;
}

void Console::set_cursor(Position p) {
  model_.cursor = p;
  display_.cursor_moved(p);
}

void Console::clear_screen() {
  model_.fill(Cell{' ', model_.attr});
  display_.cleared(model_.attr);
  set_cursor({1, 1});
}

void Console::move_to(int column, int row) {
  if (column < 1) column = 1;
  if (column > kColumns) column = kColumns;
  if (row < 1) row = 1;
  if (row > kRows) row = kRows;
  set_cursor({column, row});
}

void Console::set_color(std::uint8_t code) {
  model_.attr = attribute(foreground_of(code), background_of(model_.attr), code >= 16);
}

void Console::advance_row() {
  if (model_.cursor.row == kRows) {
    model_.scroll_up(model_.attr);
    display_.scrolled(model_.attr);
    set_cursor({1, kRows});
  } else {
    set_cursor({1, model_.cursor.row + 1});
  }
}

void Console::put_byte(std::uint8_t byte) {
  Cell cell{byte, model_.attr};
  model_.at(model_.cursor.column, model_.cursor.row) = cell;
  display_.cell_written(model_.cursor, cell);
  if (model_.cursor.column == kColumns) {
    advance_row();
  } else {
    set_cursor({model_.cursor.column + 1, model_.cursor.row});
  }
}

void Console::write_text(Cp866Text text) {
  for (char c : text.bytes()) put_byte(static_cast<std::uint8_t>(c));
}

void Console::write_number(std::int16_t value) {
  // Widen first: -(-32768) does not fit in 16 bits. The minus sign and the
  // digits are the same bytes in ASCII and in code page 866.
  write_text(Cp866Text::from_bytes(std::to_string(static_cast<int>(value))));
}

void Console::new_line() { advance_row(); }

bool Console::take_arrived_key() {
  if (!next_) next_ = keyboard_.take_key();
  return next_.has_value();
}

bool Console::key_waiting() {
  if (pending_code_ != 0) return true;
  if (take_arrived_key()) return true;
  // The game goes on polling, or waits in some other way: either way the
  // player looks at the screen now.
  display_.flush();
  return false;
}

std::uint8_t Console::read_key() {
  if (pending_code_ != 0) {
    std::uint8_t code = pending_code_;
    pending_code_ = 0;
    return code;
  }
  if (!take_arrived_key()) {
    display_.flush();
    while (!take_arrived_key()) keyboard_.wait_for_input();
  }
  KeyPress key = *next_;
  next_.reset();
  if (key.code == 0) pending_code_ = key.extended;
  return key.code;
}

void Console::erase_last_echoed() {
  // Left, blank, left again; neither step climbs to the row above, so a
  // character echoed at the end of the previous row stays visible.
  if (model_.cursor.column > 1) set_cursor({model_.cursor.column - 1, model_.cursor.row});
  put_byte(' ');
  if (model_.cursor.column > 1) set_cursor({model_.cursor.column - 1, model_.cursor.row});
}

TypedLine Console::read_line() {
  std::string line;
  for (;;) {
    std::uint8_t code = read_key();
    if (code == 0) {
      read_key();  // a key with no character gives two codes; drop it whole
      continue;
    }
    if (code >= 32) {
      if (line.size() < kMaxLineLength) {
        line.push_back(static_cast<char>(code));
        put_byte(code);
      }
    } else if (code == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        erase_last_echoed();
      }
    } else if (code == kKeyEsc) {
      while (!line.empty()) {
        line.pop_back();
        erase_last_echoed();
      }
    } else if (code == kKeyEnter) {
      new_line();
      return TypedLine(std::move(line));
    }
  }
}

void Console::delay_ms(std::uint16_t ms) {
  if (ms == 0) return;
  display_.flush();
  clock_.sleep_until(clock_.now_ms() + ms);
}

// The screen is current when the tone starts and when it stops.
void Console::tone_on(std::uint16_t hertz) {
  display_.flush();
  speaker_.tone_on(hertz);
}

void Console::tone_off() {
  display_.flush();
  speaker_.tone_off();
}

void Console::beep() {
  tone_on(200);
  delay_ms(500);
  tone_off();
}

}  // namespace quelmoth

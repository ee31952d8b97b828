#pragma once
// The PC colour text console: the only way the game shows and reads anything.
// Every operation updates the screen model first, then tells the display;
// the display is told to show it all whenever the game waits.

#include <cstdint>
#include <optional>

#include "console/clock.h"
#include "console/cp866_text.h"
#include "console/display.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/screen_model.h"
#include "console/speaker.h"
#include "console/typed_line.h"

namespace quelmoth {

constexpr std::size_t kMaxLineLength = 126;

class Console {
 public:
  Console(Display& display, Keyboard& keyboard, Clock& clock, Speaker& speaker)
      : display_(display), keyboard_(keyboard), clock_(clock), speaker_(speaker) {}

  void open_console();
  void clear_screen();
  void move_to(int column, int row);
  void set_color(std::uint8_t code);
  // Only code page 866 text, as the game's literals make it
  // ("Деньги:"_cp866). A plain string does not compile here.
  void write_text(Cp866Text text);
  void write_number(std::int16_t value);
  void new_line();
  bool key_waiting();
  std::uint8_t read_key();
  TypedLine read_line();
  void delay_ms(std::uint16_t ms);
  void tone_on(std::uint16_t hertz);
  void tone_off();
  // The game's acknowledgement: 200 Hz for half a second.
  void beep();

  const ScreenModel& screen() const { return model_; }

 private:
  bool take_arrived_key();
  void put_byte(std::uint8_t byte);
  void advance_row();
  void erase_last_echoed();
  void set_cursor(Position p);

  Display& display_;
  Keyboard& keyboard_;
  Clock& clock_;
  Speaker& speaker_;
  ScreenModel model_;
  std::uint8_t pending_code_ = 0;
  // The next press, taken from the device to answer key_waiting and not
  // yet read. The device keeps the rest, within its own bound.
  std::optional<KeyPress> next_;
};

}  // namespace quelmoth

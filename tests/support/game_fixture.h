#pragma once
// A whole game on fake devices as a test fixture: keys scripted, time
// virtual, the screen read back from the console's model.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/fake_game.h"
#include "tests/support/screen_text.h"

namespace quelmoth::testing {

class GameFixture : public ::testing::Test, protected FakeGame<> {
 protected:
  // Keys as the player types them; "\r" is Enter, "\x1b" Esc.
  void type(std::string_view codes) { keyboard.type(codes); }
  void type(Cp866Text text) { keyboard.type(text); }
  void press_extended(std::uint8_t extended) { keyboard.press(KeyPress{0, extended}); }

  // The text of a row (80 cells), or of `length` cells from `column`, as UTF-8.
  std::string screen_row(int row) const { return screen_text(1, row, kColumns); }
  std::string screen_text(int column, int row, int length) const {
    return testing::screen_text(console.screen(), column, row, length);
  }
  // The row with trailing blanks removed, for readable expectations.
  std::string row_trimmed(int row) const { return testing::row_trimmed(console.screen(), row); }
  std::uint8_t attr_at(int column, int row) const { return console.screen().at(column, row).attr; }
  Position cursor() const { return console.screen().cursor; }
  int tones() const { return speaker.tones(); }
};

}  // namespace quelmoth::testing

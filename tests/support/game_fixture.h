#pragma once
// A whole game on fake devices: keys scripted, time virtual, the screen
// read back from the console's model.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "game/game.h"
#include "tests/support/fake_devices.h"
#include "tests/support/memory_file_store.h"

namespace quelmoth::testing {

// Draws scripted values first, then `fallback` clamped below the bound.
// Records every bound asked for, so tests can check the order of draws.
class ScriptedRandom : public Random {
 public:
  std::uint16_t random_below(std::uint16_t n) override;
  void reseed_from_clock() override { ++reseeds; draws.push_back(0); }

  std::deque<std::uint16_t> script;
  std::uint16_t fallback = 0;
  std::vector<std::uint16_t> draws;  // bounds asked for; 0 marks a reseed
  int reseeds = 0;
};

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() = default;

  // Keys as the player types them; "\r" is Enter, "\x1b" Esc.
  void type(std::string_view codes) { keyboard.type(codes); }
  void type(Cp866Text text) { keyboard.type(text); }
  void press_extended(std::uint8_t extended) { keyboard.press(KeyPress{0, extended}); }

  // Runs `body` until it returns or waits for a key the script does not have.
  // Returns true when it returned by itself.
  bool run(const std::function<void()>& body);

  // The text of a row (80 cells), or of `length` cells from `column`, as UTF-8.
  std::string screen_row(int row) const { return screen_text(1, row, kColumns); }
  std::string screen_text(int column, int row, int length) const;
  // The row with trailing blanks removed, for readable expectations.
  std::string row_trimmed(int row) const;
  std::uint8_t attr_at(int column, int row) const { return console.screen().at(column, row).attr; }
  Position cursor() const { return console.screen().cursor; }
  // Number of beeps begun (tone_on calls).
  int tones() const;

  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingSpeaker speaker{clock};
  NullDisplay display;
  Console console{display, keyboard, clock, speaker};
  ScriptedRandom random;
  GameState state;
  // Saved games by name as typed; no folder on disk.
  MemoryFileStore files;
  Game game{console, random, state, files};
};

}  // namespace quelmoth::testing

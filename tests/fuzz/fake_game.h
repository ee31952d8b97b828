#pragma once
// The game's context on test devices, without a test framework: for fuzz
// targets that drive single commands.

#include <functional>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "tests/fuzz/replayable_random.h"
#include "tests/support/fake_devices.h"
#include "tests/support/memory_file_store.h"

namespace quelmoth::fuzzing {

struct FakeGame {
  testing::VirtualClock clock;
  testing::ScriptedKeyboard keyboard{clock};
  testing::RecordingSpeaker speaker{clock};
  testing::NullDisplay display;
  Console console{display, keyboard, clock, speaker};
  ReplayableRandom random;
  GameState state;
  testing::MemoryFileStore files;
  Game game{console, random, state, files};

  // Runs `body` until it returns (true) or waits for a key the script does not have (false).
  bool run(const std::function<void()>& body) {
    try {
      body();
      return true;
    } catch (const testing::ScriptEnded&) {
      return false;
    }
  }

  // `length` cells of row `row` from column 1, as code page 866 bytes.
  std::string row_bytes(int row, int length) const {
    std::string bytes;
    for (int c = 1; c <= length && c <= kColumns; ++c)
      bytes.push_back(static_cast<char>(console.screen().at(c, row).ch));
    return bytes;
  }
};

}  // namespace quelmoth::fuzzing

#pragma once
// The game's whole context on the fake devices: virtual time, scripted
// keys, a recorded tone, saved games in memory and a scripted generator,
// with a console on a display that only counts, or on one a test brings.
// The scenario tests, the fuzz targets and the benchmark all play on it.

#include <functional>
#include <type_traits>
#include <utility>

#include "console/console.h"
#include "game/game.h"
#include "model/game_state.h"
#include "tests/support/fake_devices.h"
#include "tests/support/memory_file_store.h"

namespace quelmoth::testing {

template <class DisplayType = NullDisplay, class RandomType = ScriptedRandom>
struct FakeGame {
  // The arguments go to the display; one that stamps what it is sent with
  // the time gets the virtual clock first.
  template <class... DisplayArgs>
  explicit FakeGame(DisplayArgs&&... display_args) : display(make_display(std::forward<DisplayArgs>(display_args)...)) {}
  FakeGame(const FakeGame&) = delete;
  FakeGame& operator=(const FakeGame&) = delete;

  // Runs `body` until it returns (true) or waits for a key the script does
  // not have (false), as a player walking away would leave it.
  bool run(const std::function<void()>& body) {
    try {
      body();
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingSpeaker speaker{clock};
  DisplayType display;
  Console console{display, keyboard, clock, speaker};
  RandomType random;
  GameState state;
  MemoryFileStore files;
  Game game{console, random, state, files};

 private:
  template <class... Args>
  DisplayType make_display(Args&&... args) {
    if constexpr (std::is_constructible_v<DisplayType, Clock&, Args...>)
      return DisplayType(clock, std::forward<Args>(args)...);
    else
      return DisplayType(std::forward<Args>(args)...);
  }
};

}  // namespace quelmoth::testing

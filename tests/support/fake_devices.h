#pragma once
// Devices for tests: a virtual clock whose sleep only moves time on, a
// scripted keyboard, a display and speaker that record what they get, and
// a generator that draws what a test scripts.

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/cp866_text.h"
#include "console/display.h"
#include "console/keyboard.h"
#include "console/speaker.h"
#include "model/random.h"

namespace quelmoth::testing {

class VirtualClock : public Clock {
 public:
  std::uint64_t now_ms() override { return now_; }
  void sleep_until(std::uint64_t deadline_ms) override {
    if (deadline_ms > now_) {
      slept_ms += deadline_ms - now_;
      now_ = deadline_ms;
    }
    sleeps.push_back(deadline_ms);
  }
  std::uint64_t slept_ms = 0;
  std::vector<std::uint64_t> sleeps;  // the deadlines asked for, in order

 private:
  std::uint64_t now_ = 1'000'000;
};

// Thrown when the game waits for a key and the script has none left; it
// ends a scenario the way a player walking away would.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("keyboard script ended") {}
};

class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(Clock& clock) : clock_(clock) {}

  // Keys that arrive now (at the clock's current time), one code each:
  // "b3\r" for plain keys, "игра\r"_cp866 where a script types Cyrillic.
  void type(std::string_view codes);
  void type(Cp866Text text) { type(text.bytes()); }
  void press(KeyPress key) { at(clock_.now_ms(), key); }
  // A key that arrives at a later time, e.g. during a pause.
  void at(std::uint64_t time_ms, KeyPress key) { keys_.push_back({time_ms, key}); }

  std::optional<KeyPress> take_key() override;
  void wait_for_input() override;
  std::size_t keys_left() const { return keys_.size(); }

 private:
  struct Timed {
    std::uint64_t time_ms;
    KeyPress key;
  };
  Clock& clock_;
  std::deque<Timed> keys_;
};

struct ToneEvent {
  std::uint64_t time_ms;
  std::uint16_t hertz;  // 0 for tone_off
};

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(Clock& clock) : clock_(clock) {}
  void tone_on(std::uint16_t hertz) override { events.push_back({clock_.now_ms(), hertz}); }
  void tone_off() override { events.push_back({clock_.now_ms(), 0}); }
  // Tones begun (tone_on calls): one for each beep.
  int tones() const {
    int n = 0;
    for (const ToneEvent& e : events) n += e.hertz != 0;
    return n;
  }
  std::vector<ToneEvent> events;

 private:
  Clock& clock_;
};

// Draws scripted values first, then `fallback` clamped below the bound.
// Records every bound asked for, so tests can check the order of draws.
class ScriptedRandom : public Random {
 public:
  std::uint16_t random_below(std::uint16_t n) override;
  void reseed_from_clock() override {
    ++reseeds;
    draws.push_back(0);
  }

  std::deque<std::uint16_t> script;
  std::uint16_t fallback = 0;
  std::vector<std::uint16_t> draws;  // bounds asked for; 0 marks a reseed
  int reseeds = 0;
};

// Records nothing but counts; the console's model is what tests read.
class NullDisplay : public Display {
 public:
  explicit NullDisplay(Position start = {1, 1}) : start_(start) {}
  Position open(const ScreenModel&) override { return start_; }
  void cell_written(Position, Cell) override { ++cells_written; }
  void scrolled(std::uint8_t) override { ++scrolls; }
  void cleared(std::uint8_t) override { ++clears; }
  void cursor_moved(Position) override {}
  void flush() override { ++flushes; }
  int cells_written = 0, scrolls = 0, clears = 0, flushes = 0;

 private:
  Position start_;
};

}  // namespace quelmoth::testing

#include "tests/fuzz/whole_game_check.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "console/console.h"
#include "console/cp866.h"
#include "play/startup.h"
#include "tests/fuzz/game_model.h"
#include "tests/fuzz/property.h"
#include "tests/fuzz/replayable_random.h"
#include "tests/support/fake_devices.h"
#include "tests/support/memory_file_store.h"

namespace quelmoth::fuzzing {
namespace {

// Input format: a length byte and that many bytes of a saved game named
// "f" (length 0: no file), then the keys. A key byte is the key of that
// code page 866 code, except 0, which makes the next byte the extended code
// of a key without a character (a 0 there is no key), and '/', which is
// never typed: names stay plain names, as the seeds were made.
constexpr const char* kPlantedName = "f";

struct Script {
  std::map<std::string, std::string> files;
  std::deque<KeyPress> keys;
};

Script read_script(std::string_view input) {
  Script script;
  if (input.empty()) return script;
  const std::size_t planted = static_cast<std::uint8_t>(input.front());
  input.remove_prefix(1);
  if (planted > 0) {
    script.files[kPlantedName] = std::string(input.substr(0, planted));
    input.remove_prefix(std::min(planted, input.size()));
  }
  for (std::size_t i = 0; i < input.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(input[i]);
    if (byte == 0) {
      if (++i < input.size() && input[i] != 0) script.keys.push_back(KeyPress{0, static_cast<std::uint8_t>(input[i])});
    } else if (byte != '/') {
      script.keys.push_back(KeyPress{byte, 0});
    }
  }
  return script;
}

// A display that holds the console to its contract: every position it is
// told about is on the screen, and at every flush the model's cursor is
// where the display was last told it is.
class CheckingDisplay : public Display {
 public:
  void watch(const Console& console) { console_ = &console; }
  Position open(const ScreenModel&) override { return cursor_; }
  void cell_written(Position where, Cell) override { require_on_screen(where, "a cell written off the screen"); }
  void scrolled(std::uint8_t) override {}
  void cleared(std::uint8_t) override {}
  void cursor_moved(Position where) override {
    require_on_screen(where, "the cursor moved off the screen");
    cursor_ = where;
  }
  void flush() override {
    require(console_->screen().cursor == cursor_, "the display was not told where the cursor went");
  }

 private:
  static void require_on_screen(Position p, const char* what) {
    require(p.column >= 1 && p.column <= kColumns && p.row >= 1 && p.row <= kRows, what);
  }
  const Console* console_ = nullptr;
  Position cursor_{1, 1};
};

// Hands over one key each time the game waits with nothing left to read,
// so the game has done all it does with one key before the next arrives;
// `before_key` runs at each of those moments, `on_key` as a key goes.
class OneKeyAtATime : public Keyboard {
 public:
  OneKeyAtATime(std::deque<KeyPress> keys, std::function<void()> before_key, std::function<void(KeyPress)> on_key)
      : keys_(std::move(keys)), before_key_(std::move(before_key)), on_key_(std::move(on_key)) {}

  std::optional<KeyPress> take_key() override {
    if (!ready_ || keys_.empty()) return std::nullopt;
    ready_ = false;
    KeyPress key = keys_.front();
    keys_.pop_front();
    on_key_(key);
    return key;
  }
  void wait_for_input() override {
    before_key_();
    if (keys_.empty()) throw testing::ScriptEnded();
    ready_ = true;
  }

 private:
  std::deque<KeyPress> keys_;
  std::function<void()> before_key_;
  std::function<void(KeyPress)> on_key_;
  bool ready_ = false;
};

class WholeGame {
 public:
  explicit WholeGame(Script script)
      : model_(script.files),
        keyboard_(std::move(script.keys), [this] { check_waiting(); }, [this](KeyPress key) { feed_model(key); }) {
    display_.watch(console_);
    files_.files() = script.files;
  }

  void play() {
    model_.start();
    bool ended = true;
    try {
      run_game(game_);
    } catch (const testing::ScriptEnded&) {
      ended = false;
    }
    require(ended == (model_.screen() == ModelScreen::Ended),
            ended ? "the game ended before Esc on the main screen" : "Esc on the main screen did not end the game");
    check_state();
    check_files();
  }

 private:
  void feed_model(KeyPress key) {
    model_.take_code(key.code);
    if (key.code == 0) model_.take_code(key.extended);
  }

  // The game waits for a key: it has finished with every key so far.
  void check_waiting() {
    const Position at = console_.screen().cursor;
    require(at.column >= 1 && at.column <= kColumns && at.row >= 1 && at.row <= kRows, "the cursor left the screen");
    require(speaker_.events.empty() || speaker_.events.back().hertz == 0, "the tone sounds on while waiting");
    check_state();
    if (model_.screen() == ModelScreen::Main) check_main_screen();
  }

  void check_state() {
    require(state_ == model_.state(), "the GameState is not what the keys so far make it");
    require(random_.draws == model_.draws(), "the game drew another count of random numbers");
    require(clock_.slept_ms == model_.slept_ms(), "the game slept another time than its pauses and tones");
    require(speaker_.tones() == model_.tones(), "the game sounded another count of tones");
  }

  // The money and the date on display are those of the GameState.
  void check_main_screen() {
    require(text_at(45, 1, std::string("Деньги:"_cp866.bytes()) + std::to_string(state_.money)),
            "the main screen shows other money");
    const std::string date = std::to_string(state_.day) + "." + std::to_string(state_.month) + "." +
                             std::to_string(state_.year);
    require(text_at(65, 1, std::string("Дата:"_cp866.bytes()) + date), "the main screen shows another date");
  }

  bool text_at(int column, int row, const std::string& bytes) const {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (column + static_cast<int>(i) > kColumns) return false;
      if (console_.screen().at(column + static_cast<int>(i), row).ch != static_cast<std::uint8_t>(bytes[i]))
        return false;
    }
    return true;
  }

  // The store holds the saved games the model holds, byte for byte, and
  // nothing else.
  void check_files() {
    require(files_.files() == model_.files(), "the store does not hold the saved games it should");
  }

  GameModel model_;
  testing::VirtualClock clock_;
  OneKeyAtATime keyboard_;
  testing::RecordingSpeaker speaker_{clock_};
  CheckingDisplay display_;
  Console console_{display_, keyboard_, clock_, speaker_};
  ReplayableRandom random_;
  GameState state_;
  testing::MemoryFileStore files_;
  Game game_{console_, random_, state_, files_};
};

}  // namespace

void check_whole_game(std::string_view input) {
  WholeGame game(read_script(input));
  game.play();
}

}  // namespace quelmoth::fuzzing

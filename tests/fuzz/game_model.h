#pragma once
// The game as the rules predict it, one key code at a time: which screen
// is open, what the GameState holds, how long the game has slept, how
// many tones it has sounded and which saved games exist. The whole-game
// fuzz target runs the real game beside it and compares after every key.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "model/game_state.h"
#include "tests/fuzz/replayable_random.h"

namespace quelmoth::fuzzing {

enum class ModelScreen {
  Main,         // waiting for a command
  Menu,         // a trading screen's menu
  Quantity,     // the quantity prompt of a chosen entry
  Refusal,      // a refused quantity, waiting for Enter
  FileName,     // the save or load prompt
  FileFailure,  // a file that could not be saved or loaded, waiting for Enter
  Ended,        // Esc on the main screen
};

class GameModel {
 public:
  // `files`: the saved games in the store at start, by name as typed
  // (code page 866).
  explicit GameModel(std::map<std::string, std::string> files);

  // The intro and the new game, up to the first wait for a command.
  void start();
  // One code as read_key delivers it: a key without a character is two calls.
  void take_code(std::uint8_t code);

  const GameState& state() const { return state_; }
  ModelScreen screen() const { return screen_; }
  std::uint64_t slept_ms() const { return slept_ms_; }
  int tones() const { return tones_; }
  std::uint64_t draws() const { return random_.draws; }
  const std::map<std::string, std::string>& files() const { return files_; }

 private:
  enum class Trade { Buying, Selling, Production };
  enum class FileCommand { Save, Load };

  void beep();
  void advance_day();
  void roll_prices();
  std::int16_t draw(std::uint16_t count, std::int16_t base);

  void on_main(std::uint8_t code);
  void open_trade(Trade trade);
  void on_menu(std::uint8_t code);
  void leave_trade();
  std::size_t entry_count() const;
  std::int16_t limit(std::size_t entry) const;
  void apply(std::size_t entry, std::int16_t quantity);

  // The line editor of read_line; true when Enter ended the line.
  bool edit_line(std::uint8_t code);
  void on_line(const std::string& line);
  void on_file_name(const std::string& name);

  ReplayableRandom random_;
  GameState state_;
  ModelScreen screen_ = ModelScreen::Main;
  Trade trade_ = Trade::Buying;
  std::size_t entry_ = 0;
  std::int16_t limit_ = 0;
  FileCommand file_command_ = FileCommand::Save;
  std::string line_;
  bool drop_next_code_ = false;  // the second code of a key without a character
  std::uint64_t slept_ms_ = 0;
  int tones_ = 0;
  std::map<std::string, std::string> files_;
};

}  // namespace quelmoth::fuzzing

#include "save/save_commands.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/pc_colors.h"
#include "game/line_input.h"
#include "save/saved_game_format.h"
#include "save/saved_game_reader.h"

namespace quelmoth {
namespace {

constexpr int kPromptRow = 22;

constexpr Cp866Text kFileNotFound = "File not found!"_cp866;
constexpr Cp866Text kFileDamaged = "File is damaged!"_cp866;
constexpr Cp866Text kFileNotSaved = "File not saved!"_cp866;

// One line in blinking white on a cleared screen, until the player
// presses Enter.
void report_file_failure(Game& game, Cp866Text text) {
  Console& c = game.console;
  c.clear_screen();
  c.set_color(blinking_code(kWhite, kBrown));  // blinking white, the game's code 111
  c.write_text(text);  // at (1, 1), where the clear left the cursor
  wait_for_enter(game);
}

}  // namespace

std::string ask_file_name(Game& game) {
  Console& c = game.console;
  c.set_color(kWhite);
  c.move_to(1, kPromptRow);
  c.write_text("Введите имя файла:"_cp866);
  const TypedLine line = c.read_line();
  return std::string(line.bytes().substr(0, kFileNameLength));
}

void save_game(Game& game) {
  std::string name = ask_file_name(game);
  if (!game.files.replace(name, format_saved_game(game.state)))
    report_file_failure(game, kFileNotSaved);
}

void load_game(Game& game) {
  std::string name = ask_file_name(game);
  FileRead file = game.files.read(name);
  if (file.status == FileReadStatus::NotFound) {
    report_file_failure(game, kFileNotFound);
    return;
  }
  // Every value is read before any is applied: a damaged file leaves the
  // game exactly as it was, not half loaded.
  std::optional<SavedValues> values;
  if (file.status == FileReadStatus::Read) values = read_saved_values(file.bytes, file.goes_on);
  if (!values) {
    report_file_failure(game, kFileDamaged);
    return;
  }
  apply_saved_values(game.state, *values);
}

}  // namespace quelmoth

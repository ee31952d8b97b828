#pragma once
// The save and load commands of the main screen (keys v and l).

#include <cstddef>
#include <string>

#include "game/game.h"

namespace quelmoth {

// A name of at most this many characters; the rest of the line is dropped.
constexpr std::size_t kFileNameLength = 8;

// Asks on row 22 of the main screen, which stays around the prompt. The
// name comes back as typed, in code page 866: blanks kept, no extension.
std::string ask_file_name(Game& game);

// Writes the 14 values to the named file. Changes nothing in the GameState;
// a save that cannot be done is reported and an old file stays as it was.
void save_game(Game& game);

// Reads the named file into the GameState, the date excepted. A file that
// cannot be opened, or that is damaged, is reported and changes nothing.
void load_game(Game& game);

}  // namespace quelmoth

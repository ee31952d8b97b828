#pragma once

#include <string_view>

namespace quelmoth::fuzzing {

// The input as the bytes of a saved game file: the game's reader must give
// what the reference reader gives; loading it with the l command must change
// the GameState by the whole file or not at all and leave the file alone;
// saving over it must leave exactly the new game and nothing else.
void check_saved_game(std::string_view bytes);

}  // namespace quelmoth::fuzzing

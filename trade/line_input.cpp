/*
 * Holds a message on screen until Enter, discarding what was typed.
 */
#include "trade/line_input.h"

namespace quelmoth {

void wait_for_enter(Game& game) { game.console.read_line(); }

}  // namespace quelmoth

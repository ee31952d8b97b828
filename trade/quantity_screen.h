#pragma once
// The constant description of one trading screen: the buy, sell and
// production screens are three such tables run by one dialogue.

#include <cstdint>
#include <span>
#include "console/cp866_text.h"
#include "model/game_state.h"

namespace quelmoth {

// N, the most the player may handle of the entry's good today.
using QuantityLimit = std::int16_t (*)(const GameState& state);
// The holdings after an accepted quantity.
using QuantityApply = GameState (*)(const GameState& state, std::int16_t quantity);

// One numbered entry.
struct QuantityItem {
  Cp866Text label;
  // Lines written between the choice and the limit line; none on most screens.
  std::span<const Cp866Text> preamble;
  Cp866Text unit_text;     // begins with a blank
  Cp866Text failure_text;  // written when the quantity is above N
  QuantityLimit limit;
  QuantityApply apply;
};

struct QuantityScreen {
  Cp866Text heading;
  Cp866Text limit_text;  // ends with a blank; N follows it
  Cp866Text prompt;      // no blank after the colon: the echo touches it
  std::span<const QuantityItem> items;  // one to five; entry k is the digit key k
};

}  // namespace quelmoth

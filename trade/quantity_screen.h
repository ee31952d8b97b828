#pragma once
// The constant description of one trading screen: the buy, sell and
// production screens are three such tables run by one dialogue.

#include <cstdint>
#include <span>
#include "console/cp866_text.h"
#include "model/game_state.h"

namespace quelmoth {

struct QuantityItem;

// N, the most the player may handle of the entry's good today.
using QuantityLimit = std::int16_t (*)(const GameState& state, const QuantityItem& item);
// What an accepted quantity does to the holdings.
using QuantityApply = void (*)(GameState& state, const QuantityItem& item, std::int16_t quantity);

// One numbered entry.
struct QuantityItem {
  Cp866Text label;
  // Lines written between the choice and the limit line; none on most screens.
  std::span<const Cp866Text> preamble;
  GoodKind good;
  // Units of elerium 115, and as many of metal, that one weapon takes;
  // 0 where nothing is produced.
  std::int16_t recipe_amount;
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

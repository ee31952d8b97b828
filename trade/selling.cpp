/*
 * Binds the weapons' sale limits and sales into a constant table that quantity_dialogue runs as
 * the sell screen. Reordering kSellItems changes which digit key sells which weapon.
 */
#include "trade/selling.h"

#include <array>

#include "model/trading.h"
#include "trade/quantity_dialogue.h"

namespace quelmoth {
namespace {

// The entry of weapon w, its limit and its sale bound to it.
template <Weapon w>
constexpr QuantityItem entry(Cp866Text label, Cp866Text unit_text, Cp866Text failure_text) {
  // The empty preamble puts the limit line right after the choice. With a limit of 4, typing 5
  // shows failure_text and sell is not called.
  return {label, {}, unit_text, failure_text, [](const GameState& s) { return sell_limit(s, w); },
          [](const GameState& s, std::int16_t q) { return sell(s, w, q); }};
}

constexpr Cp866Text kFailure = "Вы не можете продать столько единиц оружия!"_cp866;

constexpr std::array<QuantityItem, 3> kSellItems = {
    entry<Weapon::Pistols>("Пистолеты."_cp866, " пистолетов."_cp866, kFailure),
    entry<Weapon::Rifles>("Ружья."_cp866, " ружей."_cp866, kFailure),
    entry<Weapon::MachineGuns>("Пулемёты."_cp866, " пулемётов."_cp866, kFailure),
};

}  // namespace

const QuantityScreen kSellScreen = {"Что продаем?"_cp866, "Вы можете продать "_cp866, "Сколько продаем:"_cp866,
                                    kSellItems};

void run_selling(Game& game) { quantity_dialogue(game, kSellScreen); }

}  // namespace quelmoth

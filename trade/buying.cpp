/*
 * Builds the constant table behind the buy screen and passes it to quantity_dialogue, which shows
 * the menu, checks the typed quantity against the chosen entry's limit and stores the state its
 * purchase returns. Digit keys follow the order of kBuyItems, so 4 picks elerium.
 */
#include "trade/buying.h"

#include <array>

#include "model/trading.h"
#include "trade/quantity_dialogue.h"

namespace quelmoth {
namespace {

// The entry of good g, its limit and its purchase bound to it.
template <GoodKind g>
constexpr QuantityItem entry(Cp866Text label, Cp866Text unit_text, Cp866Text failure_text) {
  // g is a template argument, so the lambdas capture nothing and convert to QuantityItem's plain
  // function pointers.
  return {label, {}, unit_text, failure_text, [](const GameState& s) { return buy_limit(s, g); },
          [](const GameState& s, std::int16_t q) { return buy(s, g, q); }};
}

constexpr Cp866Text kWeaponsFailure = "Вы не можете купить столько единиц оружия!"_cp866;

// Five entries are the most the dialogue has number labels for.
constexpr std::array<QuantityItem, 5> kBuyItems = {
    entry<GoodKind::Pistols>("Пистолеты."_cp866, " пистолетов."_cp866, kWeaponsFailure),
    entry<GoodKind::Rifles>("Ружья."_cp866, " ружей."_cp866, kWeaponsFailure),
    // This screen spells the unit text with е, unlike the label.
    entry<GoodKind::MachineGuns>("Пулемёты."_cp866, " пулеметов."_cp866, kWeaponsFailure),
    entry<GoodKind::Elerium>("Элериум 115."_cp866, " ед. элериума 115."_cp866,
                             "Вы не можете купить столько единиц элериума 115!"_cp866),
    entry<GoodKind::Metal>("Металл."_cp866, " ед. металла."_cp866,
                           "Вы не можете купить столько единиц металла!"_cp866),
};

}  // namespace

const QuantityScreen kBuyScreen = {"Что покупаем?"_cp866, "Вы можете купить "_cp866, "Сколько покупаем:"_cp866,
                                   kBuyItems};

void run_buying(Game& game) { quantity_dialogue(game, kBuyScreen); }

}  // namespace quelmoth

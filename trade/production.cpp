#include "trade/production.h"

#include <array>

#include "model/trading.h"
#include "trade/quantity_dialogue.h"

namespace quelmoth {
namespace {

// The entry of weapon w: its recipe as the preamble, its limit and its
// production run bound to it.
template <Weapon w>
constexpr QuantityItem entry(Cp866Text label, std::span<const Cp866Text> recipe, Cp866Text unit_text,
                             Cp866Text failure_text) {
  return {label, recipe, unit_text, failure_text, [](const GameState& s) { return production_limit(s, w); },
          [](const GameState& s, std::int16_t q) { return produce(s, w, q); }};
}

// The numbers in the recipes are those of recipe_amount.
constexpr std::array<Cp866Text, 3> kPistolRecipe = {
    "Для производства 1 пистолета, вам нужно:"_cp866, "5 ед. элериума 115."_cp866, "5 ед. металла."_cp866};
constexpr std::array<Cp866Text, 3> kRifleRecipe = {
    "Для производства 1 ружья, вам нужно:"_cp866, "10 ед. элериума 115."_cp866, "10 ед. металла."_cp866};
// The recipe spells пулемета with е, the unit and failure texts with ё.
constexpr std::array<Cp866Text, 3> kMachineGunRecipe = {
    "Для производства 1 пулемета, вам нужно:"_cp866, "15 ед. элериума 115."_cp866, "15 ед. металла."_cp866};

constexpr std::array<QuantityItem, 3> kProductionItems = {
    entry<Weapon::Pistols>("Пистолеты."_cp866, kPistolRecipe, " пистолетов."_cp866,
                           "Вы не можете произвести столько пистолетов!"_cp866),
    entry<Weapon::Rifles>("Ружья."_cp866, kRifleRecipe, " ружей."_cp866,
                          "Вы не можете произвести столько ружей!"_cp866),
    entry<Weapon::MachineGuns>("Пулемёты."_cp866, kMachineGunRecipe, " пулемётов."_cp866,
                               "Вы не можете произвести столько пулемётов!"_cp866),
};

}  // namespace

const QuantityScreen kProductionScreen = {"Что производим?"_cp866, "Вы можете произвести "_cp866,
                                          "Сколько производим:"_cp866, kProductionItems};

void run_production(Game& game) { quantity_dialogue(game, kProductionScreen); }

}  // namespace quelmoth

#include "trade/production.h"

#include <array>

#include "model/int16.h"
#include "trade/quantity_dialogue.h"

namespace quelmoth {
namespace {

// The scarcer material decides, the remainder dropped toward zero: a
// negative stock gives a negative limit (-7 / 5 = -1).
std::int16_t production_limit(const GameState& s, const QuantityItem& item) {
  const std::int16_t elerium = s.stock[index(GoodKind::Elerium)];
  const std::int16_t metal = s.stock[index(GoodKind::Metal)];
  const std::int16_t scarcer = elerium <= metal ? elerium : metal;
  return wrap16(std::int32_t{scarcer} / item.recipe_amount);
}

// A negative quantity runs the recipe backwards. The materials' share keeps
// its low 16 bits before it is taken off, so a large quantity can wrap.
void produce(GameState& s, const QuantityItem& item, std::int16_t quantity) {
  const std::int16_t materials = mul16(quantity, item.recipe_amount);
  std::int16_t& weapon = s.stock[index(item.good)];
  std::int16_t& elerium = s.stock[index(GoodKind::Elerium)];
  std::int16_t& metal = s.stock[index(GoodKind::Metal)];
  weapon = add16(weapon, quantity);
  elerium = sub16(elerium, materials);
  metal = sub16(metal, materials);
}

constexpr std::array<Cp866Text, 3> kPistolRecipe = {
    "Для производства 1 пистолета, вам нужно:"_cp866, "5 ед. элериума 115."_cp866, "5 ед. металла."_cp866};
constexpr std::array<Cp866Text, 3> kRifleRecipe = {
    "Для производства 1 ружья, вам нужно:"_cp866, "10 ед. элериума 115."_cp866, "10 ед. металла."_cp866};
// The recipe spells пулемета with е, the unit and failure texts with ё.
constexpr std::array<Cp866Text, 3> kMachineGunRecipe = {
    "Для производства 1 пулемета, вам нужно:"_cp866, "15 ед. элериума 115."_cp866, "15 ед. металла."_cp866};

constexpr std::array<QuantityItem, 3> kProductionItems = {{
    {"Пистолеты."_cp866, kPistolRecipe, GoodKind::Pistols, 5, " пистолетов."_cp866,
     "Вы не можете произвести столько пистолетов!"_cp866, production_limit, produce},
    {"Ружья."_cp866, kRifleRecipe, GoodKind::Rifles, 10, " ружей."_cp866,
     "Вы не можете произвести столько ружей!"_cp866, production_limit, produce},
    {"Пулемёты."_cp866, kMachineGunRecipe, GoodKind::MachineGuns, 15, " пулемётов."_cp866,
     "Вы не можете произвести столько пулемётов!"_cp866, production_limit, produce},
}};

}  // namespace

const QuantityScreen kProductionScreen = {"Что производим?"_cp866, "Вы можете произвести "_cp866,
                                          "Сколько производим:"_cp866, kProductionItems};

void run_production(Game& game) { quantity_dialogue(game, kProductionScreen); }

}  // namespace quelmoth

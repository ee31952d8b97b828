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

constexpr std::array<std::string_view, 3> kPistolRecipe = {
    "Для производства 1 пистолета, вам нужно:", "5 ед. элериума 115.", "5 ед. металла."};
constexpr std::array<std::string_view, 3> kRifleRecipe = {
    "Для производства 1 ружья, вам нужно:", "10 ед. элериума 115.", "10 ед. металла."};
// The recipe spells пулемета with е, the unit and failure texts with ё.
constexpr std::array<std::string_view, 3> kMachineGunRecipe = {
    "Для производства 1 пулемета, вам нужно:", "15 ед. элериума 115.", "15 ед. металла."};

constexpr std::array<QuantityItem, 3> kProductionItems = {{
    {"Пистолеты.", kPistolRecipe, GoodKind::Pistols, 5, " пистолетов.",
     "Вы не можете произвести столько пистолетов!", production_limit, produce},
    {"Ружья.", kRifleRecipe, GoodKind::Rifles, 10, " ружей.", "Вы не можете произвести столько ружей!",
     production_limit, produce},
    {"Пулемёты.", kMachineGunRecipe, GoodKind::MachineGuns, 15, " пулемётов.",
     "Вы не можете произвести столько пулемётов!", production_limit, produce},
}};

}  // namespace

const QuantityScreen kProductionScreen = {"Что производим?", "Вы можете произвести ", "Сколько производим:",
                                          kProductionItems};

void run_production(Game& game) { quantity_dialogue(game, kProductionScreen); }

}  // namespace quelmoth

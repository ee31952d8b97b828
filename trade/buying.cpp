#include "trade/buying.h"

#include <array>
#include <limits>

#include "model/int16.h"
#include "trade/quantity_dialogue.h"

namespace quelmoth {
namespace {

// As many units as the money pays for, the remainder dropped: division
// truncates toward zero, so money -450 at 200 allows -2.
// A price of zero (only a loaded file holds one) means the goods cost
// nothing, so the limit is the largest quantity there is, 32767.
// -32768 at a price of -1 gives 32768, which wraps to -32768 like every
// other 16-bit result; the division itself is done in 32 bits.
std::int16_t buy_limit(const GameState& s, const QuantityItem& item) {
  const std::int32_t price = s.buy_price[index(item.good)];
  if (price == 0) return std::numeric_limits<std::int16_t>::max();
  return wrap16(std::int32_t{s.money} / price);
}

void buy(GameState& s, const QuantityItem& item, std::int16_t quantity) {
  const std::size_t g = index(item.good);
  s.stock[g] = add16(s.stock[g], quantity);
  s.money = sub16(s.money, mul16(quantity, s.buy_price[g]));
}

constexpr Cp866Text kWeaponsFailure = "Вы не можете купить столько единиц оружия!"_cp866;

constexpr std::array<QuantityItem, 5> kBuyItems = {{
    {"Пистолеты."_cp866, {}, GoodKind::Pistols, 0, " пистолетов."_cp866, kWeaponsFailure, buy_limit, buy},
    {"Ружья."_cp866, {}, GoodKind::Rifles, 0, " ружей."_cp866, kWeaponsFailure, buy_limit, buy},
    // This screen spells the unit text with е, unlike the label.
    {"Пулемёты."_cp866, {}, GoodKind::MachineGuns, 0, " пулеметов."_cp866, kWeaponsFailure, buy_limit, buy},
    {"Элериум 115."_cp866, {}, GoodKind::Elerium, 0, " ед. элериума 115."_cp866,
     "Вы не можете купить столько единиц элериума 115!"_cp866, buy_limit, buy},
    {"Металл."_cp866, {}, GoodKind::Metal, 0, " ед. металла."_cp866,
     "Вы не можете купить столько единиц металла!"_cp866, buy_limit, buy},
}};

}  // namespace

const QuantityScreen kBuyScreen = {"Что покупаем?"_cp866, "Вы можете купить "_cp866, "Сколько покупаем:"_cp866,
                                   kBuyItems};

void run_buying(Game& game) { quantity_dialogue(game, kBuyScreen); }

}  // namespace quelmoth

#include "trade/selling.h"

#include <array>

#include "model/int16.h"
#include "trade/quantity_dialogue.h"

namespace quelmoth {
namespace {

// Everything in the warehouse, which after earlier trades may be negative.
std::int16_t sell_limit(const GameState& s, const QuantityItem& item) { return s.stock[index(item.good)]; }

void sell(GameState& s, const QuantityItem& item, std::int16_t quantity) {
  const std::size_t w = index(item.good);
  s.stock[w] = sub16(s.stock[w], quantity);
  s.money = add16(s.money, mul16(quantity, s.sell_price[w]));
}

constexpr Cp866Text kFailure = "Вы не можете продать столько единиц оружия!"_cp866;

constexpr std::array<QuantityItem, 3> kSellItems = {{
    {"Пистолеты."_cp866, {}, GoodKind::Pistols, 0, " пистолетов."_cp866, kFailure, sell_limit, sell},
    {"Ружья."_cp866, {}, GoodKind::Rifles, 0, " ружей."_cp866, kFailure, sell_limit, sell},
    {"Пулемёты."_cp866, {}, GoodKind::MachineGuns, 0, " пулемётов."_cp866, kFailure, sell_limit, sell},
}};

}  // namespace

const QuantityScreen kSellScreen = {"Что продаем?"_cp866, "Вы можете продать "_cp866, "Сколько продаем:"_cp866,
                                    kSellItems};

void run_selling(Game& game) { quantity_dialogue(game, kSellScreen); }

}  // namespace quelmoth

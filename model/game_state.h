#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quelmoth {

// The goods in the fixed order of every table, screen list and saved file.
enum class GoodKind : std::size_t { Pistols, Rifles, MachineGuns, Elerium, Metal };
// The goods that are sold and produced: the first three goods, in their order.
// A type of its own, so that a sale price of a material cannot be asked for.
enum class Weapon : std::size_t { Pistols, Rifles, MachineGuns };

constexpr std::size_t kGoodCount = 5;
constexpr std::size_t kWeaponCount = 3;

constexpr std::size_t index(GoodKind kind) { return static_cast<std::size_t>(kind); }
constexpr std::size_t index(Weapon weapon) { return static_cast<std::size_t>(weapon); }
constexpr GoodKind good_of(Weapon weapon) { return static_cast<GoodKind>(index(weapon)); }

// Everything the game knows. One record for the whole run, changed in place.
struct GameState {
  std::int16_t day = 0;
  std::int16_t month = 0;
  std::int16_t year = 0;
  std::int16_t money = 0;
  std::array<std::int16_t, kGoodCount> buy_price{};
  std::array<std::int16_t, kWeaponCount> sell_price{};
  std::array<std::int16_t, kGoodCount> stock{};

  std::int16_t& stock_of(GoodKind kind) { return stock[index(kind)]; }
  const std::int16_t& stock_of(GoodKind kind) const { return stock[index(kind)]; }
  std::int16_t& buy_price_of(GoodKind kind) { return buy_price[index(kind)]; }
  const std::int16_t& buy_price_of(GoodKind kind) const { return buy_price[index(kind)]; }
  std::int16_t& sell_price_of(Weapon weapon) { return sell_price[index(weapon)]; }
  const std::int16_t& sell_price_of(Weapon weapon) const { return sell_price[index(weapon)]; }

  friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace quelmoth

/*
 * Maps a GameState to the saved values and back through one table, so that saving and loading
 * cannot disagree about the order. Saving goes from the state through the table to an array and
 * then to text; loading brings an array already parsed and writes it into the same fields. Nothing
 * is kept between calls.
 */
#include "save/saved_game_format.h"

namespace quelmoth {
namespace {

enum class SavedField { Stock, BuyPrice, SellPrice, Money };

struct SavedLine {
  SavedField field;
  GoodKind good;  // unused for the money
};

// The row order is the file format: moving a row gives old files another meaning. A row left out
// would still compile, as a zeroed entry at the end.
constexpr std::array<SavedLine, kSavedValueCount> kSavedLines = {{
    {SavedField::Stock, GoodKind::Pistols},          // line 1
    {SavedField::BuyPrice, GoodKind::Pistols},       // line 2
    {SavedField::Stock, GoodKind::Rifles},           // line 3
    {SavedField::BuyPrice, GoodKind::Rifles},        // line 4
    {SavedField::Stock, GoodKind::MachineGuns},      // line 5
    {SavedField::BuyPrice, GoodKind::MachineGuns},   // line 6
    {SavedField::Stock, GoodKind::Elerium},          // line 7
    {SavedField::BuyPrice, GoodKind::Elerium},       // line 8
    {SavedField::Stock, GoodKind::Metal},            // line 9
    {SavedField::BuyPrice, GoodKind::Metal},         // line 10
    {SavedField::SellPrice, GoodKind::Pistols},      // line 11
    {SavedField::SellPrice, GoodKind::Rifles},       // line 12
    {SavedField::SellPrice, GoodKind::MachineGuns},  // line 13
    {SavedField::Money, GoodKind::Pistols},          // line 14
}};

// The field of one line, const or not as the state is.
template <class State>
auto& field_of(State& state, SavedLine line) {
  // The kind is tested before the good is used, so the money line's good never becomes an index.
  if (line.field == SavedField::Stock) return state.stock[index(line.good)];
  if (line.field == SavedField::BuyPrice) return state.buy_price[index(line.good)];
  if (line.field == SavedField::SellPrice) return state.sell_price[index(line.good)];
  return state.money;
}

}  // namespace

SavedValues saved_values_of(const GameState& state) {
  SavedValues values{};
  for (std::size_t i = 0; i < kSavedValueCount; ++i) values[i] = field_of(state, kSavedLines[i]);
  return values;
}

void apply_saved_values(GameState& state, const SavedValues& values) {
  for (std::size_t i = 0; i < kSavedValueCount; ++i) field_of(state, kSavedLines[i]) = values[i];
}

std::string format_saved_game(const GameState& state) {
  std::string text;
  // The longest line is "-32768" with CR LF, 8 bytes, so 14 lines take at most 112.
  for (std::int16_t value : saved_values_of(state)) {
    text += std::to_string(value);
    text += "\r\n";
  }
  return text;
}

}  // namespace quelmoth

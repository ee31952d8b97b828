/*
 * Paints the main screen at fixed cursor positions from the state as it stands at the call.
 * draw_main_screen clears, then writes the date, the menu and the price and stock tables. The
 * console's colour persists between writes, so the order of set_color calls matters, and a number
 * lands right behind its label because write_at leaves the cursor there.
 */
#include "play/main_screen.h"

#include <array>

#include "console/pc_colors.h"
#include "play/day_steps.h"

namespace quelmoth {
namespace {

struct CommandLine {
  int row;
  Cp866Text label;
  Cp866Text key_hint;
};

// The hints are only text: run_command_loop decides what a key does, so a changed key must change
// in both. The rows stay above 22, where ask_file_name prompts in this column.
constexpr std::array<CommandLine, 7> kCommands = {{
    {5, "Купить."_cp866, "(b)"_cp866},
    {7, "Продать."_cp866, "(s)"_cp866},
    {9, "Производство."_cp866, "(p)"_cp866},
    {11, "След. день."_cp866, "(n)"_cp866},
    {14, "Сохранение игры."_cp866, "(v)"_cp866},
    {16, "Загрузка игры."_cp866, "(l)"_cp866},
    {19, "Выход."_cp866, "(ESC)"_cp866},
}};

constexpr std::array<Cp866Text, kGoodCount> kGoodLabels = {
    "Пистолеты:"_cp866, "Ружья:"_cp866, "Пулемёты:"_cp866, "Элериум 115:"_cp866, "Металл:"_cp866};

// Where each good's purchase price and stock stand.
constexpr std::array<Position, kGoodCount> kBuyPriceAt = {{{45, 7}, {45, 9}, {45, 11}, {45, 13}, {45, 15}}};
constexpr std::array<Position, kWeaponCount> kSellPriceAt = {{{65, 7}, {65, 9}, {65, 11}}};
// Goods 0 to 2 go down column 45, goods 3 and 4 down column 60.
constexpr std::array<Position, kGoodCount> kStockAt = {{{45, 19}, {45, 21}, {45, 23}, {60, 21}, {60, 23}}};

void write_at(Console& c, Position at, Cp866Text label) {
  c.move_to(at.column, at.row);
  c.write_text(label);
}

}  // namespace

void draw_command_menu(Game& game) {
  Console& c = game.console;
  c.set_color(kRed);
  c.move_to(1, 1);
  c.write_text("Quelmoth. version " QUELMOTH_VERSION ""_cp866);
  c.new_line();
  for (const CommandLine& line : kCommands) {
    c.set_color(kWhite);
    write_at(c, {1, line.row}, line.label);
    c.set_color(kLightGreen);
    c.write_text(line.key_hint);
  }
}

void draw_main_screen(Game& game) {
  Console& c = game.console;
  const GameState& s = game.state;
  // Comes first, or it would wipe the date and menu.
  c.clear_screen();
  show_date(game);
  draw_command_menu(game);

  c.set_color(kLightGrey);
  write_at(c, {45, 1}, "Деньги:"_cp866);
  c.write_number(s.money);

  c.set_color(kYellow);
  write_at(c, {45, 4}, "Покупка:"_cp866);
  for (std::size_t g = 0; g < kGoodCount; ++g) {
    write_at(c, kBuyPriceAt[g], kGoodLabels[g]);
    c.write_number(s.buy_price[g]);
    c.new_line();
  }

  write_at(c, {65, 4}, "Продажа:"_cp866);
  // The weapons are the first goods, so w indexes the labels and both price arrays. Equal prices,
  // say 100 and 100, do not blink.
  for (std::size_t w = 0; w < kWeaponCount; ++w) {
    // A weapon that sells for more than it costs today blinks, in the
    // game's code 110 for blinking yellow.
    c.set_color(s.sell_price[w] > s.buy_price[w] ? blinking_code(kYellow, kBrown) : kYellow);
    write_at(c, kSellPriceAt[w], kGoodLabels[w]);
    c.write_number(s.sell_price[w]);
  }

  c.set_color(kMagenta);
  write_at(c, {45, 17}, "Товары на складе:"_cp866);
  for (std::size_t g = 0; g < kGoodCount; ++g) {
    write_at(c, kStockAt[g], kGoodLabels[g]);
    c.write_number(s.stock[g]);
    c.new_line();
  }
}

}  // namespace quelmoth

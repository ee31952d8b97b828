#include "trade/quantity_dialogue.h"

#include <array>
#include <cstdint>
#include <optional>

#include "console/pc_colors.h"
#include "game/line_input.h"

namespace quelmoth {
namespace {

constexpr std::array<Cp866Text, 5> kEntryNumbers = {"1."_cp866, "2."_cp866, "3."_cp866, "4."_cp866, "5."_cp866};

// The chosen entry, or nullptr on Esc. Keys of no entry are ignored
// without a sound; the 0 of a two-code key is one of them, and its second
// code is matched by itself.
const QuantityItem* choose_item(Console& c, const QuantityScreen& screen) {
  for (;;) {
    // read_key waits for the key, without spinning, on every platform.
    std::uint8_t key = c.read_key();
    if (key == kKeyEsc) return nullptr;
    if (key >= '1' && key <= '9') {
      std::size_t k = static_cast<std::size_t>(key - '1');
      if (k < screen.items.size()) return &screen.items[k];
    }
  }
}

}  // namespace

void draw_quantity_menu(Game& game, const QuantityScreen& screen) {
  Console& c = game.console;
  c.clear_screen();
  c.set_color(kRed);
  c.move_to(1, 1);
  c.write_text(screen.heading);
  for (std::size_t k = 0; k < screen.items.size(); ++k) {
    c.move_to(1, 2 * static_cast<int>(k) + 3);
    c.set_color(kRed);
    c.write_text(kEntryNumbers[k]);
    c.set_color(kYellow);
    c.write_text(screen.items[k].label);
    // Only from the third entry on does a line end here, so the cursor
    // comes to rest under the last entry.
    if (k >= 2) c.new_line();
  }
}

void quantity_dialogue(Game& game, const QuantityScreen& screen) {
  Console& c = game.console;
  for (;;) {
    draw_quantity_menu(game, screen);
    const QuantityItem* item = choose_item(c, screen);
    if (item == nullptr) return;

    c.beep();  // the whole half second passes before anything is written
    c.set_color(kWhite);
    c.new_line();  // the row under the menu stays empty
    for (Cp866Text line : item->preamble) {
      c.write_text(line);
      c.new_line();
    }
    if (!item->preamble.empty()) c.new_line();

    const std::int16_t limit = item->limit(game.state);
    c.write_text(screen.limit_text);
    c.write_number(limit);
    c.write_text(item->unit_text);
    c.new_line();
    c.write_text(screen.prompt);

    const std::optional<std::int16_t> quantity = read_quantity(game);
    c.new_line();
    if (quantity && *quantity <= limit) {
      game.state = item->apply(game.state, *quantity);
      return;
    }
    // Refused, or not a number: one line, Enter, and the menu afresh with
    // nothing changed and the choice forgotten.
    c.write_text(quantity ? item->failure_text : kNotANumberText);
    wait_for_enter(game);
  }
}

}  // namespace quelmoth

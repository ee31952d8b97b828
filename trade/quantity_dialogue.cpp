#include "trade/quantity_dialogue.h"

#include <array>
#include <cstdint>
#include <optional>

#include "console/cp866.h"
#include "game/line_input.h"

namespace quelmoth {
namespace {

constexpr std::uint8_t kRed = 4, kYellow = 14, kWhite = 15;

constexpr std::array<std::string_view, 5> kEntryNumbers = {"1.", "2.", "3.", "4.", "5."};

void write_utf8(Console& c, std::string_view utf8) { c.write_text(cp866(utf8)); }

// The chosen entry, or nullptr on Esc. Keys of no entry are ignored
// without a sound; the 0 of a two-code key is one of them, and its second
// code is matched by itself.
const QuantityItem* choose_item(Console& c, const QuantityScreen& screen) {
  for (;;) {
    // read_key blocks in the kernel until a key arrives: no spinning.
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
  write_utf8(c, screen.heading);
  for (std::size_t k = 0; k < screen.items.size(); ++k) {
    c.move_to(1, 2 * static_cast<int>(k) + 3);
    c.set_color(kRed);
    c.write_text(kEntryNumbers[k]);
    c.set_color(kYellow);
    write_utf8(c, screen.items[k].label);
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
    for (std::string_view line : item->preamble) {
      write_utf8(c, line);
      c.new_line();
    }
    if (!item->preamble.empty()) c.new_line();

    const std::int16_t limit = item->limit(game.state, *item);
    write_utf8(c, screen.limit_text);
    c.write_number(limit);
    write_utf8(c, item->unit_text);
    c.new_line();
    write_utf8(c, screen.prompt);

    const std::optional<std::int16_t> quantity = read_quantity(game);
    c.new_line();
    if (quantity && *quantity <= limit) {
      item->apply(game.state, *item, *quantity);
      return;
    }
    // Refused, or not a number: one line, Enter, and the menu afresh with
    // nothing changed and the choice forgotten.
    write_utf8(c, quantity ? item->failure_text : kNotANumberText);
    wait_for_enter(game);
  }
}

}  // namespace quelmoth

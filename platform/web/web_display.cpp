#include "platform/web/web_display.h"

#include <emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/cp866.h"
#include "console/pc_font.h"
#include "console/pc_palette.h"

namespace quelmoth {
namespace {

// The page reads the cells as 4000 bytes, character and attribute of each,
// row by row.
static_assert(sizeof(Cell) == 2);
static_assert(sizeof(std::array<std::array<Cell, kColumns>, kRows>) == 2 * kColumns * kRows);

// The page reads the glyphs as 256 32-bit characters, the table itself.
static_assert(sizeof(char32_t) == sizeof(std::uint32_t));

// The page reads the font as 256 glyphs of 16 bytes, one after another.
static_assert(sizeof(kPcFont) == 256 * kPcFontHeight);
static_assert(kPcFontWidth == 8);

EM_JS(void, page_open_screen,
      (const void* cells, const char32_t* glyphs, const std::uint32_t* palette, const PcGlyph* font), {
        Module.page.openScreen({HEAPU8, HEAPU32}, cells, glyphs, palette, font);
      });

EM_JS(void, page_present, (int column, int row), { Module.page.present(column, row); });

}  // namespace

Position WebDisplay::open(const ScreenModel& model) {
  model_ = &model;
  page_open_screen(&model.at(1, 1), kCp866Unicode.data(), kPcPaletteRgb.data(), kPcFont.data());
  return Position{1, 1};  // a fresh page is a blank screen
}

void WebDisplay::flush() { page_present(model_->cursor.column, model_->cursor.row); }

}  // namespace quelmoth

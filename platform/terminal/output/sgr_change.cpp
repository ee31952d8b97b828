/*
 * Builds one SGR sequence, either by comparing the old and new attributes and collecting the
 * parameters that differ, or by naming the whole look after a reset.
 */
#include "platform/terminal/output/sgr_change.h"

#include "console/screen_model.h"

namespace quelmoth {
namespace {

std::size_t foreground_of(std::uint8_t attr) { return attr & 0x0Fu; }
// The mask drops bit 7, keeping the index within the eight backgrounds: 0x9E gives 1.
std::size_t background_of(std::uint8_t attr) { return (attr >> 4) & 0x07u; }
bool blinks(std::uint8_t attr) { return (attr & kBlinkBit) != 0; }

void add(std::string& params, std::string_view p) {
  if (!params.empty()) params += ';';
  params += p;
}

}  // namespace

std::string sgr_change(const SgrPalette& palette, std::optional<std::uint8_t> from, std::uint8_t to) {
  if (from == to) return {};
  const ForegroundSgr& fg = palette.foreground[foreground_of(to)];
  std::string params;
  if (!from) {
    // The reset goes first, since it would undo any parameter before it.
    add(params, "0");
    if (fg.bold) add(params, "1");
    add(params, fg.color);
    add(params, palette.background[background_of(to)]);
    if (blinks(to)) add(params, "5");
  } else {
    const ForegroundSgr& old_fg = palette.foreground[foreground_of(*from)];
    if (fg.bold != old_fg.bold) {
      // The colour goes along: some terminals brighten an 8-colour
      // foreground only when they see it after the bold.
      add(params, fg.bold ? "1" : "22");
      add(params, fg.color);
    } else if (fg.color != old_fg.color) {
      add(params, fg.color);
    }
    if (background_of(to) != background_of(*from)) add(params, palette.background[background_of(to)]);
    if (blinks(to) != blinks(*from)) add(params, blinks(to) ? "5" : "25");
  }
  // With params empty this would be a plain reset, so a palette's sixteen foregrounds must stay
  // distinct in colour or bold.
  return "\x1b[" + params + "m";
}

}  // namespace quelmoth

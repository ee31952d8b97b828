// Each depth's SGR for every PC colour, and what changes between attributes.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/pc_palette.h"
#include "platform/terminal/output/sgr_change.h"

namespace quelmoth {
namespace {

// Every string is the full sequence sent when the attribute changes from 0x07. It is empty where
// the colour is already the one in use: foreground 7 and background 0.
struct DepthColours {
  ColorDepth depth;
  // From light grey on black to each PC foreground 0..15 (on black) ...
  std::array<const char*, 16> foreground;
  // ... and to light grey on each PC background 0..7.
  std::array<const char*, 8> background;
};

// PC colours have blue in bit 0 and red in bit 2, ANSI colours the other way round, so PC 1 is
// code 34 and PC 4 is code 31. For colours 8 to 15 Ansi16 uses codes 90 to 97, while LinuxConsole
// adds bold to 30 to 37.
const DepthColours kDepths[] = {
    {ColorDepth::Ansi16,
     {"\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "",  //
      "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m"},
     {"", "\x1b[44m", "\x1b[42m", "\x1b[46m", "\x1b[41m", "\x1b[45m", "\x1b[43m", "\x1b[47m"}},
    {ColorDepth::LinuxConsole,
     {"\x1b[30m", "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "",  //
      "\x1b[1;30m", "\x1b[1;34m", "\x1b[1;32m", "\x1b[1;36m", "\x1b[1;31m", "\x1b[1;35m", "\x1b[1;33m",
      "\x1b[1;37m"},
     {"", "\x1b[44m", "\x1b[42m", "\x1b[46m", "\x1b[41m", "\x1b[45m", "\x1b[43m", "\x1b[47m"}},
    {ColorDepth::Indexed256,
     {"\x1b[38;5;16m", "\x1b[38;5;19m", "\x1b[38;5;34m", "\x1b[38;5;37m", "\x1b[38;5;124m", "\x1b[38;5;127m",
      "\x1b[38;5;130m", "", "\x1b[38;5;240m", "\x1b[38;5;63m", "\x1b[38;5;83m", "\x1b[38;5;87m",
      "\x1b[38;5;203m", "\x1b[38;5;207m", "\x1b[38;5;227m", "\x1b[38;5;231m"},
     {"", "\x1b[48;5;19m", "\x1b[48;5;34m", "\x1b[48;5;37m", "\x1b[48;5;124m", "\x1b[48;5;127m",
      "\x1b[48;5;130m", "\x1b[48;5;248m"}},
    {ColorDepth::TrueColor,
     {"\x1b[38;2;0;0;0m", "\x1b[38;2;0;0;170m", "\x1b[38;2;0;170;0m", "\x1b[38;2;0;170;170m",
      "\x1b[38;2;170;0;0m", "\x1b[38;2;170;0;170m", "\x1b[38;2;170;85;0m", "",
      "\x1b[38;2;85;85;85m", "\x1b[38;2;85;85;255m", "\x1b[38;2;85;255;85m", "\x1b[38;2;85;255;255m",
      "\x1b[38;2;255;85;85m", "\x1b[38;2;255;85;255m", "\x1b[38;2;255;255;85m", "\x1b[38;2;255;255;255m"},
     {"", "\x1b[48;2;0;0;170m", "\x1b[48;2;0;170;0m", "\x1b[48;2;0;170;170m", "\x1b[48;2;170;0;0m",
      "\x1b[48;2;170;0;170m", "\x1b[48;2;170;85;0m", "\x1b[48;2;170;170;170m"}},
};

TEST(SgrChange, EveryPcColourAtEveryDepth) {
  for (const DepthColours& d : kDepths) {
    const SgrPalette& palette = palette_for(d.depth);
    // The foreground is the low four bits of an attribute, so the number alone means that colour
    // on black.
    for (int fg = 0; fg < 16; ++fg)
      EXPECT_EQ(sgr_change(palette, 0x07, static_cast<std::uint8_t>(fg)), d.foreground[fg])
          << "depth " << static_cast<int>(d.depth) << ", foreground " << fg;
    // The shift binds before the |, so background 4 gives 0x47. Bit 7 is blink, which leaves three
    // bits and eight backgrounds.
    for (int bg = 0; bg < 8; ++bg)
      EXPECT_EQ(sgr_change(palette, 0x07, static_cast<std::uint8_t>(bg << 4 | 7)), d.background[bg])
          << "depth " << static_cast<int>(d.depth) << ", background " << bg;
  }
}

// A true-colour terminal is told the colours the browser's page paints:
// the PC palette's channels, in decimal.
TEST(SgrChange, TrueColourIsThePcPalette) {
  auto rgb = [](int colour) {
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xAA5500 becomes "170;85;0".
    // Red is not masked, so the byte above it must be 0.
    const std::uint32_t value = kPcPaletteRgb[static_cast<std::size_t>(colour)];
    return std::to_string(value >> 16) + ";" + std::to_string((value >> 8) & 0xFF) + ";" +
           std::to_string(value & 0xFF);
  };
  const SgrPalette& palette = palette_for(ColorDepth::TrueColor);
  // The palette holds only the parameters. The escape at the front and the closing m are added
  // when a change is put together.
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(palette.foreground[static_cast<std::size_t>(colour)].color, "38;2;" + rgb(colour)) << colour;
  for (int colour = 0; colour < 8; ++colour)
    EXPECT_EQ(palette.background[static_cast<std::size_t>(colour)], "48;2;" + rgb(colour)) << colour;
}

TEST(SgrChange, NamesOnlyWhatDiffers) {
  struct Case {
    ColorDepth depth;
    // Empty means that the terminal's present attributes are not known.
    std::optional<std::uint8_t> from;
    std::uint8_t to;
    const char* sgr;
  };
  // From 0x0A to 0x8E the background stays black, so only the colour 93 and blink 5 are sent. On
  // LinuxConsole 0x0F and 0x0A are both bold, so 32 is enough. 0x0F to 0x07 has to switch bold off
  // with 22.
  const Case cases[] = {
      // From the shell's unknown attributes: reset first, background always named.
      {ColorDepth::Ansi16, std::nullopt, 0x07, "\x1b[0;37;40m"},
      {ColorDepth::LinuxConsole, std::nullopt, 0x8E, "\x1b[0;1;33;40;5m"},
      {ColorDepth::TrueColor, std::nullopt, 0x1F, "\x1b[0;38;2;255;255;255;48;2;0;0;170m"},
      {ColorDepth::Indexed256, std::nullopt, 0x07, "\x1b[0;38;5;248;48;5;16m"},
      {ColorDepth::Ansi16, 0x07, 0x87, "\x1b[5m"},
      {ColorDepth::Ansi16, 0x8E, 0x0E, "\x1b[25m"},
      {ColorDepth::Ansi16, 0x0A, 0x8E, "\x1b[93;5m"},
      {ColorDepth::Ansi16, 0x0E, 0x0E, ""},
      // Bold goes off with the colour named again; grey is bold black.
      {ColorDepth::LinuxConsole, 0x0F, 0x07, "\x1b[22;37m"},
      {ColorDepth::LinuxConsole, 0x0F, 0x0A, "\x1b[32m"},
      {ColorDepth::LinuxConsole, 0x00, 0x08, "\x1b[1;30m"},
  };
  // In the failure text -1 stands for an unknown starting attribute, and the others are printed in
  // decimal.
  for (const Case& c : cases)
    EXPECT_EQ(sgr_change(palette_for(c.depth), c.from, c.to), c.sgr)
        << "from " << (c.from ? int(*c.from) : -1) << " to " << int(c.to);
}

}  // namespace
}  // namespace quelmoth

#pragma once
// SGR parameters for the PC's text colours, one table per kind of terminal.
// PC colour numbers are not ANSI numbers: PC 1 is blue where ANSI 1 is red,
// PC 6 is brown, and 8..15 are the bright halves of 0..7.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/pc_palette.h"

namespace quelmoth {

enum class ColorDepth { TrueColor, Indexed256, Ansi16, LinuxConsole };

struct ForegroundSgr {
  std::string_view color;
  // The Linux console has 8 colours; it shows the bright ones as bold.
  bool bold = false;
};

struct SgrPalette {
  std::array<ForegroundSgr, 16> foreground;  // by PC colour 0..15
  std::array<std::string_view, 8> background;  // by PC colour 0..7
};

namespace sgr_palette_detail {

// "38;2;r;g;b" or "48;2;r;g;b" in decimal, made by the compiler.
struct DirectColor {
  std::array<char, 16> chars{};
  std::size_t size = 0;

  constexpr void append(char c) { chars[size++] = c; }
  constexpr void append_decimal(std::uint32_t value) {
    if (value >= 100) append(static_cast<char>('0' + value / 100));
    if (value >= 10) append(static_cast<char>('0' + value / 10 % 10));
    append(static_cast<char>('0' + value % 10));
  }
  constexpr std::string_view view() const { return {chars.data(), size}; }
};

// `layer` is '3' for the foreground, '4' for the background.
template <std::size_t N>
constexpr std::array<DirectColor, N> direct_colors(char layer) {
  std::array<DirectColor, N> colors{};
  for (std::size_t i = 0; i < N; ++i) {
    DirectColor& c = colors[i];
    for (char ch : {layer, '8', ';', '2'}) c.append(ch);
    for (int shift : {16, 8, 0}) {
      c.append(';');
      c.append_decimal((kPcPaletteRgb[i] >> shift) & 0xFF);
    }
  }
  return colors;
}

inline constexpr auto kForeground = direct_colors<16>('3');
inline constexpr auto kBackground = direct_colors<8>('4');

constexpr SgrPalette true_color_palette() {
  SgrPalette palette{};
  for (std::size_t i = 0; i < palette.foreground.size(); ++i) palette.foreground[i] = {kForeground[i].view()};
  for (std::size_t i = 0; i < palette.background.size(); ++i) palette.background[i] = kBackground[i].view();
  return palette;
}

}  // namespace sgr_palette_detail

// The PC palette exactly, as the browser's page paints it too.
inline constexpr SgrPalette kTrueColorPalette = sgr_palette_detail::true_color_palette();

// The entries of the 256-colour cube (16..231) and grey ramp (232..255)
// nearest to the VGA palette. Unlike 0..15 they are not the theme's to
// redefine, so black stays black under a light theme.
inline constexpr SgrPalette kIndexed256Palette = {
    .foreground = {{
        {"38;5;16"},   // 0 black: 0,0,0 exactly
        {"38;5;19"},   // 1 blue: 0,0,175
        {"38;5;34"},   // 2 green: 0,175,0
        {"38;5;37"},   // 3 cyan: 0,175,175
        {"38;5;124"},  // 4 red: 175,0,0
        {"38;5;127"},  // 5 magenta: 175,0,175
        {"38;5;130"},  // 6 brown: 175,95,0
        {"38;5;248"},  // 7 light grey: the ramp's 168,168,168
        {"38;5;240"},  // 8 grey: the ramp's 88,88,88
        {"38;5;63"},   // 9 light blue: 95,95,255
        {"38;5;83"},   // 10 light green: 95,255,95
        {"38;5;87"},   // 11 light cyan: 95,255,255
        {"38;5;203"},  // 12 light red: 255,95,95
        {"38;5;207"},  // 13 light magenta: 255,95,255
        {"38;5;227"},  // 14 yellow: 255,255,95
        {"38;5;231"},  // 15 white: 255,255,255 exactly
    }},
    .background = {{
        "48;5;16",   // 0 black
        "48;5;19",   // 1 blue
        "48;5;34",   // 2 green
        "48;5;37",   // 3 cyan
        "48;5;124",  // 4 red
        "48;5;127",  // 5 magenta
        "48;5;130",  // 6 brown
        "48;5;248",  // 7 light grey
    }},
};

// The 16 colours every colour terminal has; the theme decides their shades.
inline constexpr SgrPalette kAnsi16Palette = {
    .foreground = {{
        {"30"},  // 0 black
        {"34"},  // 1 blue
        {"32"},  // 2 green
        {"36"},  // 3 cyan
        {"31"},  // 4 red
        {"35"},  // 5 magenta
        {"33"},  // 6 brown
        {"37"},  // 7 light grey
        {"90"},  // 8 grey
        {"94"},  // 9 light blue
        {"92"},  // 10 light green
        {"96"},  // 11 light cyan
        {"91"},  // 12 light red
        {"95"},  // 13 light magenta
        {"93"},  // 14 yellow
        {"97"},  // 15 white
    }},
    .background = {{
        "40",  // 0 black
        "44",  // 1 blue
        "42",  // 2 green
        "46",  // 3 cyan
        "41",  // 4 red
        "45",  // 5 magenta
        "43",  // 6 brown
        "47",  // 7 light grey
    }},
};

// The Linux console ignores 90..97; bold gives the bright foregrounds.
inline constexpr SgrPalette kLinuxConsolePalette = {
    .foreground = {{
        {"30", false},  // 0 black
        {"34", false},  // 1 blue
        {"32", false},  // 2 green
        {"36", false},  // 3 cyan
        {"31", false},  // 4 red
        {"35", false},  // 5 magenta
        {"33", false},  // 6 brown
        {"37", false},  // 7 light grey
        {"30", true},   // 8 grey
        {"34", true},   // 9 light blue
        {"32", true},   // 10 light green
        {"36", true},   // 11 light cyan
        {"31", true},   // 12 light red
        {"35", true},   // 13 light magenta
        {"33", true},   // 14 yellow
        {"37", true},   // 15 white
    }},
    .background = {{
        "40",  // 0 black
        "44",  // 1 blue
        "42",  // 2 green
        "46",  // 3 cyan
        "41",  // 4 red
        "45",  // 5 magenta
        "43",  // 6 brown
        "47",  // 7 light grey
    }},
};

constexpr const SgrPalette& palette_for(ColorDepth depth) {
  switch (depth) {
    case ColorDepth::TrueColor: return kTrueColorPalette;
    case ColorDepth::Indexed256: return kIndexed256Palette;
    case ColorDepth::Ansi16: return kAnsi16Palette;
    case ColorDepth::LinuxConsole: return kLinuxConsolePalette;
  }
  return kAnsi16Palette;
}

}  // namespace quelmoth

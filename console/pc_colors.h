#pragma once
// The PC text palette's colours by number, the attribute byte they make,
// and the codes Console::set_color takes.

#include <cstdint>

namespace quelmoth {

inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kBlue = 1;
inline constexpr std::uint8_t kGreen = 2;
inline constexpr std::uint8_t kCyan = 3;
inline constexpr std::uint8_t kRed = 4;
inline constexpr std::uint8_t kMagenta = 5;
inline constexpr std::uint8_t kBrown = 6;
inline constexpr std::uint8_t kLightGrey = 7;
inline constexpr std::uint8_t kGrey = 8;
inline constexpr std::uint8_t kLightBlue = 9;
inline constexpr std::uint8_t kLightGreen = 10;
inline constexpr std::uint8_t kLightCyan = 11;
inline constexpr std::uint8_t kLightRed = 12;
inline constexpr std::uint8_t kLightMagenta = 13;
inline constexpr std::uint8_t kYellow = 14;
inline constexpr std::uint8_t kWhite = 15;

// The attribute byte of a cell: bits 0-3 the foreground (any of the 16),
// bits 4-6 the background (black to light grey), bit 7 blink.
inline constexpr std::uint8_t kForegroundBits = 0x0F;
inline constexpr std::uint8_t kBackgroundBits = 0x70;
inline constexpr std::uint8_t kBlinkBit = 0x80;

constexpr std::uint8_t attribute(std::uint8_t foreground, std::uint8_t background, bool blink = false) {
  return static_cast<std::uint8_t>((foreground & kForegroundBits) | ((background << 4) & kBackgroundBits) |
                                   (blink ? kBlinkBit : 0));
}
constexpr std::uint8_t foreground_of(std::uint8_t attr) { return attr & kForegroundBits; }
constexpr std::uint8_t background_of(std::uint8_t attr) { return (attr & kBackgroundBits) >> 4; }
constexpr bool blinks(std::uint8_t attr) { return (attr & kBlinkBit) != 0; }

inline constexpr std::uint8_t kLightGreyOnBlack = attribute(kLightGrey, kBlack);

// Console::set_color takes a code, not an attribute byte: a colour 0..15
// shows steady, and a code of 16 or more (anything in bits 4-7) shows the
// colour of its low four bits, blinking. It never sets the background: the
// cell keeps the one already on the screen.
//
// The game's own blinking codes are attribute bytes with a background in
// bits 4-6 (110 is yellow on brown, 114 green on light grey). set_color
// reads those bits only as "blink", so `background` changes nothing on the
// screen: it makes the very code the game passes. Black there would make a
// steady code, and does not compile.
consteval std::uint8_t blinking_code(std::uint8_t color, std::uint8_t background) {
  if (background == kBlack) throw "a code with black in bits 4-6 does not blink";
  return attribute(color, background);
}

}  // namespace quelmoth

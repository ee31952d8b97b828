#include "app/command_line.h"

#include <string_view>

namespace quelmoth {
namespace {

constexpr std::string_view kHelp =
    "Usage: quelmoth [--help | --version]    the manual page: man 6 quelmoth\n"
    "Keys: b buy, s sell, p produce, n next day, v save, l load, Esc quit\n";
constexpr std::string_view kWindowHelp =
    "Usage: quelmoth-sdl [--help | --version]    the manual page: man 6 quelmoth-sdl\n"
    "Keys: b buy, s sell, p produce, n next day, v save, l load, Esc quit\n";
// Windows has no manual pages; the zip's README.txt stays beside the
// program when it is unpacked.
constexpr std::string_view kWindowsHelp =
    "Usage: quelmoth [/? | --help | --version]\n"
    "Keys: b buy, s sell, p produce, n next day, v save, l load, Esc quit\n"
    "Games are saved in the current folder. More in README.txt, beside quelmoth.exe\n";

// Status 2 for a command line the program does not understand, as getopt's
// programs have it; 1 stays the game's own failure on its terminal.
constexpr int kUsageError = 2;

// The argument as it can stand in a one-line message: control bytes (a
// newline, an escape sequence) as \xNN, so the message stays one line and
// cannot move the terminal's cursor.
std::string shown(std::string_view argument) {
  std::string text;
  for (char c : argument) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      constexpr std::string_view kHexDigits = "0123456789abcdef";
      text += "\\x";
      text += kHexDigits[byte >> 4];
      text += kHexDigits[byte & 0x0F];
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

CommandLineAnswer answer_command_line(const std::vector<std::string_view>& arguments, ProgramHost host) {
  if (arguments.empty()) return {};
  const bool windows = host == ProgramHost::WindowsConsole;
  const std::string program = host == ProgramHost::DesktopWindow ? "quelmoth-sdl" : "quelmoth";
  std::string_view first = arguments.front();
  if (first == "--help" || (windows && first == "/?")) {
    const std::string_view help = windows ? kWindowsHelp : host == ProgramHost::DesktopWindow ? kWindowHelp : kHelp;
    return {false, std::string(help), {}, 0};
  }
  // The game's name and version, whichever of its programs is asked.
  if (first == "--version") return {false, "quelmoth " QUELMOTH_VERSION "\n", {}, 0};
  const std::string ask_for_help = program + (windows ? " /?" : " --help");
  return {false, {}, program + ": unknown argument '" + shown(first) + "'; try '" + ask_for_help + "'\n", kUsageError};
}

}  // namespace quelmoth

// What the program answers to its arguments, before any terminal is opened.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace quelmoth {
namespace {

// Hands argument lists to answer_command_line and checks the whole answer: whether to play, the
// text for output, the text for error and the exit status. Three hosts have a table of cases each,
// and expect_answers compares one row under the host its test passes. The expected texts are
// spelled out here and not taken from the program, so a change of wording there has to be repeated
// here. The last test measures the help of the three hosts by line count and width.
constexpr std::string_view kHelp =
    "Usage: quelmoth [--help | --version]    the manual page: man 6 quelmoth\n"
    "Keys: b buy, s sell, p produce, n next day, v save, l load, Esc quit\n";
// One line longer than the terminal's help; HelpFitsAnEightyColumnWindowInAFewLines counts the
// lines, so a line added here changes the number there too.
constexpr std::string_view kWindowsHelp =
    "Usage: quelmoth [/? | --help | --version]\n"
    "Keys: b buy, s sell, p produce, n next day, v save, l load, Esc quit\n"
    "Games are saved in the current folder. More in README.txt, beside quelmoth.exe\n";

// The views do not own their text. The tables fill them from string literals, which live as long
// as the program; a view of a temporary string would dangle before a test ran.
struct Case {
  // Without the program's name, so an empty list stands for a plain start.
  std::vector<std::string_view> arguments;
  bool play;
  std::string_view output;
  std::string_view error;
  // 0 when the game starts or the question is answered, 2 when the argument is refused.
  int exit_status;
};

// In the expected errors the backslash is doubled: 'a\\x0ab' is a backslash, then x0a, then the
// letter b, all printable, where the argument itself held one line feed.
const Case kCases[] = {
    {{}, true, "", "", 0},  // the game
    {{"--help"}, false, kHelp, "", 0},
    {{"--version"}, false, "quelmoth " QUELMOTH_VERSION "\n", "", 0},
    // The first argument decides, as getopt's programs stop at --help.
    {{"--help", "--bogus"}, false, kHelp, "", 0},
    {{"--version", "--help"}, false, "quelmoth " QUELMOTH_VERSION "\n", "", 0},
    {{"--bogus", "--help"}, false, "", "quelmoth: unknown argument '--bogus'; try 'quelmoth --help'\n", 2},
    // Near misses are refused, not guessed.
    {{"--hlep"}, false, "", "quelmoth: unknown argument '--hlep'; try 'quelmoth --help'\n", 2},
    {{"-h"}, false, "", "quelmoth: unknown argument '-h'; try 'quelmoth --help'\n", 2},
    {{"--Help"}, false, "", "quelmoth: unknown argument '--Help'; try 'quelmoth --help'\n", 2},
    {{"--help="}, false, "", "quelmoth: unknown argument '--help='; try 'quelmoth --help'\n", 2},
    {{"save1"}, false, "", "quelmoth: unknown argument 'save1'; try 'quelmoth --help'\n", 2},
    {{""}, false, "", "quelmoth: unknown argument ''; try 'quelmoth --help'\n", 2},
    {{"--"}, false, "", "quelmoth: unknown argument '--'; try 'quelmoth --help'\n", 2},
    // Control bytes cannot break the one line or reach the terminal; other
    // bytes, Cyrillic in UTF-8 among them, stand as given.
    {{"a\nb"}, false, "", "quelmoth: unknown argument 'a\\x0ab'; try 'quelmoth --help'\n", 2},
    {{"\x1b[2J\x7f"}, false, "", "quelmoth: unknown argument '\\x1b[2J\\x7f'; try 'quelmoth --help'\n", 2},
    {{"игра"}, false, "", "quelmoth: unknown argument 'игра'; try 'quelmoth --help'\n", 2},
    // /? is Windows' way, not a terminal's.
    {{"/?"}, false, "", "quelmoth: unknown argument '/?'; try 'quelmoth --help'\n", 2},
};

// The Windows console's program: its own help, on /? too.
const Case kWindowsCases[] = {
    {{}, true, "", "", 0},
    {{"/?"}, false, kWindowsHelp, "", 0},
    {{"--help"}, false, kWindowsHelp, "", 0},
    {{"/?", "--bogus"}, false, kWindowsHelp, "", 0},
    {{"--version"}, false, "quelmoth " QUELMOTH_VERSION "\n", "", 0},
    {{"/h"}, false, "", "quelmoth: unknown argument '/h'; try 'quelmoth /?'\n", 2},
    {{"-?"}, false, "", "quelmoth: unknown argument '-?'; try 'quelmoth /?'\n", 2},
    {{"/?/"}, false, "", "quelmoth: unknown argument '/?/'; try 'quelmoth /?'\n", 2},
    {{"a\nb"}, false, "", "quelmoth: unknown argument 'a\\x0ab'; try 'quelmoth /?'\n", 2},
};

// The desktop window's program: the terminal's answers under its own name.
const Case kDesktopWindowCases[] = {
    {{}, true, "", "", 0},
    {{"--help"}, false,
     "Usage: quelmoth-sdl [--help | --version]    the manual page: man 6 quelmoth-sdl\n"
     "Keys: b buy, s sell, p produce, n next day, v save, l load, Esc quit\n",
     "", 0},
    {{"--version"}, false, "quelmoth " QUELMOTH_VERSION "\n", "", 0},
    {{"/?"}, false, "", "quelmoth-sdl: unknown argument '/?'; try 'quelmoth-sdl --help'\n", 2},
};

void expect_answers(const Case& c, ProgramHost host) {
  std::string shown;
  // Brackets keep empty arguments and boundaries visible in a failure: {"/?", "--bogus"} shows as
  // [/?][--bogus], {""} as [], and no arguments as nothing.
  for (std::string_view a : c.arguments) shown.append("[").append(a).append("]");
  SCOPED_TRACE(shown);
  CommandLineAnswer answer = answer_command_line(c.arguments, host);
  EXPECT_EQ(answer.play, c.play);
  EXPECT_EQ(answer.output, c.output);
  EXPECT_EQ(answer.error, c.error);
  EXPECT_EQ(answer.exit_status, c.exit_status);
}

TEST(CommandLine, AnswersEachCase) {
  for (const Case& c : kCases) expect_answers(c, ProgramHost::Terminal);
}

TEST(CommandLine, AnswersEachCaseInTheWindowsConsole) {
  for (const Case& c : kWindowsCases) expect_answers(c, ProgramHost::WindowsConsole);
}

TEST(CommandLine, AnswersEachCaseInTheDesktopWindow) {
  for (const Case& c : kDesktopWindowCases) expect_answers(c, ProgramHost::DesktopWindow);
}

TEST(CommandLine, HelpFitsAnEightyColumnWindowInAFewLines) {
  const struct {
    ProgramHost host;
    std::size_t lines;
  } hosts[] = {{ProgramHost::Terminal, 2}, {ProgramHost::WindowsConsole, 3}, {ProgramHost::DesktopWindow, 2}};
  for (const auto& h : hosts) {
    std::string help = answer_command_line({"--help"}, h.host).output;
    SCOPED_TRACE(help);
    std::size_t lines = 0;
    std::size_t start = 0;
    // Here end is the index of the next line feed, so end - start is the line's length without it.
    // For "ab\ncd\n" both lengths are 2 and start finishes at 6, the size.
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
      // Counts bytes, which equal columns only while the help is plain ASCII.
      EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
      ++lines;
    }
    EXPECT_EQ(lines, h.lines);
    // The loop does not count a tail without a line feed, but such a tail leaves start short of
    // the size.
    EXPECT_EQ(start, help.size()) << "ends in a line end";
  }
}

}  // namespace
}  // namespace quelmoth

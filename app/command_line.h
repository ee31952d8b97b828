#pragma once
// What the program's arguments ask for. The game itself takes none; --help
// and --version answer as every command-line program does, without touching
// the terminal, so they work in a pipe and with TERM unset.

#include <string>
#include <string_view>
#include <vector>

namespace quelmoth {

struct CommandLineAnswer {
  bool play = true;         // start the game; the rest is empty then
  std::string output;       // for standard output
  std::string error;        // for standard error
  int exit_status = 0;
};

// Where the program runs, for the help's words: a terminal has the manual
// page, and so has the desktop window's program, under its own name; the
// Windows console has the README.txt of the zip, and its programs answer
// /? with their help.
enum class ProgramHost { Terminal, WindowsConsole, DesktopWindow };

// `arguments` are those after the program's name. The first one decides:
// --help (or /? in the Windows console), --version, or anything else,
// which is refused with exit status 2.
CommandLineAnswer answer_command_line(const std::vector<std::string_view>& arguments,
                                      ProgramHost host = ProgramHost::Terminal);

}  // namespace quelmoth

#pragma once
// The sections of the benchmark; each prints its figures and checks nothing.

#include <cstddef>
#include <vector>

#include "console/screen_model.h"

namespace quelmoth::bench {

// Bytes per rain character, per main-screen redraw and writes per command,
// from the terminal writer.
void print_terminal_bytes();

// What ncurses sends for each of `screens` in turn on xterm-256color,
// redrawing each with erase(): the reference for the redraws. Built only
// where ncurses is installed.
std::vector<std::size_t> ncurses_bytes(const std::vector<ScreenModel>& screens);

// The built game in a pseudo-terminal: time from fork to its first glyph
// and peak memory (through plain_launch), processor time while it waits
// 5 s for a key and through the intro's 34 s pause (unless `with_pause` is
// false), and its peak memory after them.
void print_process_figures(bool with_pause);

// Instructions of a scripted game of 1,000 commands on the test devices,
// counted by valgrind's callgrind.
void print_instruction_counts();

// The Windows build under wine: its display's console calls per update,
// and quelmoth_fastclock.exe's processor time while it waits.
void print_windows_figures();

// The game in its own window, where it is built: frames and processor
// time per `n` and while it waits, beside the terminal's.
void print_window_figures();

}  // namespace quelmoth::bench

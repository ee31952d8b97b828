#pragma once
// Runs a program in a pseudo-terminal whose screen is a real terminal
// emulator (libvterm), for end-to-end tests: send keys, read the screen.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/vterm_terminal.h"

namespace quelmoth {
class CharsetConverter;
}

namespace quelmoth::testing {

// How the program is started, beyond its terminal and environment.
struct Launch {
  // As a job of a shell with job control: in a process group of its own,
  // in the foreground, with a parent in the same session, so that Ctrl-Z
  // stops it (the kernel does not stop the group of a session leader).
  bool job_control = false;
  // As under nohup: the terminal's hang-up signal ignored.
  bool ignore_hangup = false;
  // The charset the terminal speaks (iconv's name); empty for UTF-8. The
  // program's output is converted to UTF-8 for the emulator.
  std::string charset;
  // The program's arguments, after its name.
  std::vector<std::string> arguments;
  // The program's current folder, where its saved games go; empty for the test's own.
  std::string folder;
  // Typed before the program starts, with the terminal's echo off (as
  // after `stty -echo; sleep 1` in a shell): it waits in the terminal
  // ahead of anything the program asks the terminal.
  std::string typed_ahead;
};

class PtyProgram {
 public:
  // Starts `program` in a terminal of `columns` x `rows` with `env` as its
  // whole environment, after `preload` has been shown on the terminal.
  PtyProgram(const std::string& program, int columns, int rows, std::vector<std::string> env,
             std::string_view preload = {}, Launch launch = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  void send(std::string_view bytes);
  // Bytes sent that the program has not read yet.
  int unread() const;
  // All of `bytes`, as fast as the program's side takes them (a paste),
  // reading the program's output meanwhile; false when the program stopped
  // taking them before the time was up.
  bool paste(std::string_view bytes, std::chrono::milliseconds limit);
  // Typed text, given in UTF-8, as the terminal sends it in its charset.
  void type(std::string_view utf8);
  // Bytes shown on the emulator as though something else wrote them (a
  // shell while the program is stopped).
  void show(std::string_view utf8);
  // The terminal goes away, as when its window is closed.
  void close_terminal();
  // Pumps the program's output into the emulator until `done` holds or the
  // time is up; returns whether it held.
  bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit);
  bool wait_for_text(int row, std::string_view utf8, std::chrono::milliseconds limit);
  // Waits for `row` to show `utf8` and then for the program to fall quiet,
  // so that what follows reads a finished screen, not one half drawn.
  bool wait_for_screen(int row, std::string_view utf8, std::chrono::milliseconds limit);
  // Waits for the program to end; its exit status, or 128 + the signal
  // that ended it, or -1 when it did not end in time.
  int wait_exit(std::chrono::milliseconds limit);
  // After wait_exit: the signal that ended the program, 0 when it exited.
  int ending_signal() const { return ending_signal_; }
  // While off, nothing reads what the program writes, as a terminal that
  // stalls (a paused ssh, Ctrl-S): its writes block once the buffer is full.
  // With `bytes_per_second`, reading takes no more than that (a slow link).
  void set_reading(bool on, int bytes_per_second = 0) {
    reading_ = on;
    reading_rate_ = bytes_per_second;
    read_allowance_ = 0;
    allowance_since_ = std::chrono::steady_clock::now();
  }
  // Writes filler onto the terminal, beside the program, until its output
  // buffer is full: the program's next write blocks. Reading must be off.
  void fill_output();
  // Whether the terminal holds the program's output back: the program
  // sleeps in a write to the terminal, or in a poll that waits for room
  // on it.
  bool held_back() const;
  // The program's state letter as the kernel reports it ('T' stopped,
  // 'S' sleeping, 'R' running), or 0 when it is gone.
  char process_state() const;
  bool wait_for_state(char state, std::chrono::milliseconds limit);

  std::string row_text(int row) const { return term_.row_text(row); }  // 1-based, UTF-8, trailing blanks kept
  std::string row_trimmed(int row) const;
  bool screen_contains(std::string_view utf8) const;
  VtermTerminal::Look cell(int column, int row) const { return term_.cell(column, row); }
  std::pair<int, int> cursor() const;  // {column, row}, 1-based

  // The terminal's line settings as the program's side of the terminal has them.
  termios settings() const;
  // The same as `stty -g` prints them, run on the terminal; and as it
  // printed them before the program started.
  std::string stty_g() const;
  const std::string& stty_g_before() const { return stty_before_; }
  // The program's peak memory, VmHWM of /proc/PID/status, in kB; -1 when gone.
  long peak_memory_kb() const;
  // The settings the terminal had before the program started.
  const termios& settings_before() const { return before_; }
  void resize(int columns, int rows);
  pid_t pid() const { return job_pid_; }  // the program's own process
  const std::string& output() const { return output_; }  // every byte the program sent, unconverted

 private:
  void pump(int timeout_ms);
  void print_reports();

  int master_ = -1;
  int slave_ = -1;
  std::string report_folder_;  // where a sanitizer in the program writes its report
  pid_t pid_ = -1;      // the child: the program, or its shell under job control
  pid_t job_pid_ = -1;  // the program
  int status_ = -1;
  int ending_signal_ = 0;
  bool reading_ = true;
  int reading_rate_ = 0;  // bytes per second; 0 for as fast as the program writes
  double read_allowance_ = 0;
  std::chrono::steady_clock::time_point allowance_since_;
  std::unique_ptr<CharsetConverter> to_utf8_, from_utf8_;
  VtermTerminal term_;
  std::string output_;
  termios before_{};
  std::string stty_before_;
};

// Whether two sets of terminal settings are the same for a player.
bool same_settings(const termios& a, const termios& b);

}  // namespace quelmoth::testing

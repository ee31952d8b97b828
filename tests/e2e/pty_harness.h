#pragma once
// Runs a program in a pseudo-terminal whose screen is a real terminal
// emulator (libvterm), for end-to-end tests: send keys, read the screen.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace quelmoth::testing {

class PtyProgram {
 public:
  // Starts `program` in a terminal of `columns` x `rows` with `env` as its
  // whole environment, after `preload` has been shown on the terminal.
  PtyProgram(const std::string& program, int columns, int rows, std::vector<std::string> env,
             std::string_view preload = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  void send(std::string_view bytes);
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

  std::string row_text(int row) const;  // 1-based, UTF-8, trailing blanks kept
  std::string row_trimmed(int row) const;
  bool screen_contains(std::string_view utf8) const;
  struct CellLook {
    std::string glyph;
    bool blink = false;
    std::uint8_t fg_index = 0, bg_index = 0;  // palette index when indexed
  };
  CellLook cell(int column, int row) const;
  std::pair<int, int> cursor() const;  // {column, row}, 1-based

  // The terminal's line settings as the program's side of the terminal has them.
  termios settings() const;
  // The settings the terminal had before the program started.
  const termios& settings_before() const { return before_; }
  void resize(int columns, int rows);
  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }  // every byte the program sent

 private:
  void pump(int timeout_ms);

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string output_;
  termios before_{};
};

// Whether two sets of terminal settings are the same for a player.
bool same_settings(const termios& a, const termios& b);

}  // namespace quelmoth::testing

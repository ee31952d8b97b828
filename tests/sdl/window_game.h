#pragma once
// The game in its own window on the tests' X server (tests/sdl/xvfb_fixture):
// started as a child in a folder of its own, found by its process, typed
// at through XTest (xdotool), looked at through Xlib (x_window.h), and
// read back cell by cell against the PC font, so that a test reads the
// window's text from its pixels.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/sdl/x_window.h"

namespace quelmoth::testing {

// An X server of the fixture: its display name, from the file that
// QUELMOTH_XVFB_STATE names. Server 0's screen is 1280x1024, server 1's
// 1600x1000, server 2's 1280x1024 (the real-clock game's).
std::string test_display(int server = 0);


// What the window shows, read cell by cell against the font at `scale`.
// Some glyphs are the same bitmap (Latin a and Cyrillic а), so a cell is
// known by the first code of its bitmap, and so is the text looked for.
struct ReadScreen {
  std::vector<std::string> rows;  // 25, as UTF-8 for messages: '?' where a cell matches no glyph
  std::vector<std::vector<int>> bitmaps;  // each cell's first code of its bitmap; -1 for none
  int unread = 0;  // cells that match no glyph in two colours (the cursor's, as a rule)
  // Whether a row shows `text` (UTF-8) from some column on.
  bool has(const std::string& text) const;
};
// The screen's top left dot at (`left`, `top`) of the window.
ReadScreen read_screen(const Capture& capture, int scale, int left = 0, int top = 0);

class WindowGame {
 public:
  // Starts `binary` on `display` in a fresh folder, with `environment`
  // added to the tests' own (SDL's drivers, the locale); waits until its
  // window is mapped. `files` go into the folder first.
  WindowGame(const std::string& binary, const std::string& display,
             const std::map<std::string, std::string>& environment = {},
             const std::map<std::string, std::string>& files = {});
  // A game still running is killed.
  ~WindowGame();
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  std::string window() const { return window_; }
  pid_t pid() const { return pid_; }

  // The client area's size.
  std::pair<int, int> size() const;
  // Makes it `width` x `height`, as the player's dragging a corner does.
  void resize(int width, int height) const;
  Capture capture() const;
  // Until what the window shows has `text` (UTF-8), read at `scale`; false
  // after `timeout_ms`.
  bool wait_for_text(const std::string& text, int scale = 1, int timeout_ms = 10'000) const;
  // The rows read last, for a failure's message.
  std::string last_read() const;

  // Keys through XTest into the window, which gets the focus first:
  // xdotool's key names ("n", "Return", "Escape") and text.
  void key(const std::string& names) const;
  void type(const std::string& utf8) const;
  // What a window manager's close button sends: WM_DELETE_WINDOW.
  void close_window() const;

  // The game's wait status once it has ended, within `timeout_ms`.
  std::optional<int> wait_for_exit(int timeout_ms);
  // Processor time of all its threads so far, in ns.
  std::uint64_t processor_ns() const;
  // The frames it has painted so far (the test twin writes them into
  // the file QUELMOTH_FRAME_COUNT names; this sets it).
  std::uint64_t frames() const;

 private:
  std::string display_;
  std::filesystem::path folder_;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string window_;
  mutable ReadScreen last_;
};

// The output of `command` run by the shell, and whether it succeeded.
struct CommandOutput {
  bool ok = false;
  std::string text;
};
CommandOutput run_command(const std::string& command);

}  // namespace quelmoth::testing

/*
 * Runs the game as a child process on an X display, works it from outside through xdotool, and
 * reads its screen back from the window's pixels. The constructor prepares a temporary folder and
 * the environment, forks, and waits for the window; the process id and window id it finds serve
 * the later calls. A captured picture becomes text by matching each cell's dots with the font's
 * bitmaps, and wait_for_text repeats this until the text shows or time runs out. The destructor
 * kills a child that wait_for_exit has not already collected, then deletes the folder.
 */
#include "tests/sdl/window_game.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "console/cp866.h"
#include "console/pc_font.h"
#include "platform/sdl/pc_text_cell.h"
#include "platform/sdl/sdl_keys.h"

// Declared outside the namespace, since inside it the name would mean another variable than the C
// library's.
extern char** environ;

namespace quelmoth::testing {
namespace {

// Makes one word for the shell. A quote inside closes the string, adds an escaped quote and opens
// it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A file that cannot be opened reads as an empty string.
std::string read_whole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A cell's dots as a key: 16 rows of 9 bits, the foreground set.
using DotMask = std::array<std::uint16_t, kCellHeight>;

// Moves the font's 8 bits up by one to make room for the ninth column, leaving the leftmost dot in
// bit 8. For a code that fills that column, a row of 0x81 becomes 0x102 and then 0x103.
// read_screen builds its masks in the same order.
DotMask glyph_mask(std::uint8_t code) {
  DotMask mask{};
  for (int y = 0; y < kCellHeight; ++y) {
    const std::uint8_t bits = pc_font_glyph(code)[static_cast<std::size_t>(y)];
    std::uint16_t row = static_cast<std::uint16_t>(bits << 1);
    if (fills_ninth_column(code) && (bits & 1) != 0) row |= 1;
    mask[static_cast<std::size_t>(y)] = row;
  }
  return mask;
}

// The first code of each bitmap.
const std::map<DotMask, std::uint8_t>& glyphs_by_mask() {
  static const std::map<DotMask, std::uint8_t> table = [] {
    std::map<DotMask, std::uint8_t> t;
    // emplace keeps the entry already there, so codes with the same bitmap all come down to the
    // lowest of them.
    for (int c = 0; c < 256; ++c) t.emplace(glyph_mask(static_cast<std::uint8_t>(c)), static_cast<std::uint8_t>(c));
    return t;
  }();
  return table;
}

// The table is built from all 256 codes, so at() finds every mask asked for here.
int first_code_of_bitmap(std::uint8_t code) { return glyphs_by_mask().at(glyph_mask(code)); }

}  // namespace

// Takes the first word of one line in the file the variable names, with servers counted from 0:
// server 1 is the second line.
std::string test_display(int server) {
  const char* state = std::getenv("QUELMOTH_XVFB_STATE");
  if (state == nullptr) throw std::runtime_error("QUELMOTH_XVFB_STATE is not set: run the test under CTest");
  std::istringstream in(read_whole(state));
  std::string line;
  for (int i = 0; i <= server; ++i)
    if (!std::getline(in, line)) throw std::runtime_error(std::string("no such X server in ") + state);
  return line.substr(0, line.find(' '));
}

// Compares bitmaps and not characters, so letters that look the same in the font count as equal.
// The text has to stand within one row, and characters sdl_text_keys gives no key for are left out
// of the search.
bool ReadScreen::has(const std::string& text) const {
  std::vector<int> wanted;
  for (const KeyPress& key : sdl_text_keys(text)) wanted.push_back(first_code_of_bitmap(key.code));
  for (const std::vector<int>& row : bitmaps)
    if (std::search(row.begin(), row.end(), wanted.begin(), wanted.end()) != row.end()) return true;
  return false;
}

// Reads the picture cell by cell without knowing the colours in advance. The scale and the top
// left corner must be those the game painted with, or the dots are taken from the wrong places.
ReadScreen read_screen(const Capture& capture, int scale, int left, int top) {
  ReadScreen screen;
  for (int row = 0; row < kRows; ++row) {
    std::string text;
    std::vector<int> bitmaps;
    for (int column = 0; column < kColumns; ++column) {
      std::array<std::uint32_t, kCellWidth * kCellHeight> dots{};
      std::vector<std::uint32_t> colours;
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          const std::uint32_t c =
              capture.pixel(left + (column * kCellWidth + x) * scale, top + (row * kCellHeight + y) * scale);
          dots[static_cast<std::size_t>(y * kCellWidth + x)] = c;
          // Gathers the cell's different colours. A glyph has two, so a cell with more stays
          // unread.
          if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
        }
      }
      std::optional<std::uint8_t> code;
      if (colours.size() == 1) code = 0;  // a blank, of either colour
      // Which of the two colours is the foreground is not known, so each is tried in turn, and the
      // first whose mask is in the font decides.
      for (std::size_t fg = 0; colours.size() == 2 && fg < 2 && !code; ++fg) {
        DotMask mask{};
        for (int y = 0; y < kCellHeight; ++y)
          for (int x = 0; x < kCellWidth; ++x)
            if (dots[static_cast<std::size_t>(y * kCellWidth + x)] == colours[fg])
              mask[static_cast<std::size_t>(y)] |= static_cast<std::uint16_t>(1u << (kCellWidth - 1 - x));
        const auto found = glyphs_by_mask().find(mask);
        if (found != glyphs_by_mask().end()) code = found->second;
      }
      // An unread cell is -1, which equals no code, so a search cannot match across it.
      bitmaps.push_back(code ? *code : -1);
      if (!code) ++screen.unread;
      // A Cyrillic letter may show as its Latin look-alike here.
      text += !code ? std::string("?") : *code == 0 ? std::string(" ") : cp866_glyph_utf8(*code);
    }
    screen.rows.push_back(text);
    screen.bitmaps.push_back(bitmaps);
  }
  return screen;
}

// Runs the command through the shell and returns after it has ended, since pclose waits for it.
// Only an exit status of 0 sets ok to true.
CommandOutput run_command(const std::string& command) {
  CommandOutput out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 65536> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.text.append(buffer.data(), got);
  out.ok = pclose(pipe) == 0;
  return out;
}

WindowGame::WindowGame(const std::string& binary, const std::string& display,
                       const std::map<std::string, std::string>& environment,
                       const std::map<std::string, std::string>& files)
    : display_(display) {
  // mkdtemp writes the folder's real name over the X's, so this has to be an array that can be
  // changed.
  char pattern[] = "/tmp/quelmoth-window-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary folder");
  const std::filesystem::path base = pattern;
  // The game's folder lies one level down, so the frame count and the output stay out of the files
  // it sees as its own.
  folder_ = base / "game";
  std::filesystem::create_directory(folder_);
  // Each stream is closed at the end of its statement, so the files are complete before the game
  // starts.
  for (const auto& [name, bytes] : files) std::ofstream(folder_ / name, std::ios::binary) << bytes;

  std::map<std::string, std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  env["DISPLAY"] = display;
  env["SDL_VIDEODRIVER"] = "x11";
  env["LC_ALL"] = "C.UTF-8";
  env["QUELMOTH_FRAME_COUNT"] = (base / "frames").string();
  // For a sanitizer build: what the system's libraries keep to the end.
  env["LSAN_OPTIONS"] = "suppressions=" QUELMOTH_LSAN_SUPPRESSIONS;
  // The caller's values come last and win over both the inherited ones and those set above.
  for (const auto& [name, value] : environment) env[name] = value;
  std::vector<std::string> entries;
  for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
  // The pointers lead into the strings of entries, which must not change or go away before execve.
  std::vector<char*> envp;
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string out = (base / "output").string();

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("no fork");
  if (pid_ == 0) {
    // As a terminal starts its shell: the ending signals at their defaults.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(sig, SIG_DFL);
    // _exit leaves the child without running the exit handlers or flushing the buffers it copied
    // from the test process.
    if (chdir(folder_.c_str()) != 0) _exit(127);
    FILE* log = std::freopen(out.c_str(), "w", stdout);
    // Both output streams go to one file, which the exception below quotes when no window appears.
    if (log == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(127);
    char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
    execve(binary.c_str(), argv, envp.data());
    // Reached when execve fails, as it does not return otherwise.
    _exit(127);
  }
  // xdotool waits until a visible window of this process exists, and timeout ends the wait after
  // 20 seconds with no id printed.
  const CommandOutput found = run_command("DISPLAY=" + quoted(display) + " timeout 20 xdotool search --sync --onlyvisible --pid " +
                                          std::to_string(pid_) + " 2>/dev/null");
  std::istringstream ids(found.text);
  ids >> window_;
  if (window_.empty()) throw std::runtime_error("the game showed no window; its output: " + read_whole(out));
}

WindowGame::~WindowGame() {
  // Once the child has been collected its number may belong to another process, so it must not be
  // signalled again.
  if (!ended_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  // With an error code the removal reports a failure there and does not throw out of the
  // destructor.
  std::filesystem::remove_all(folder_.parent_path(), ignored);
}

std::pair<int, int> WindowGame::size() const { return window_size(display_, std::stoul(window_)); }

void WindowGame::resize(int width, int height) const {
  run_command("DISPLAY=" + quoted(display_) + " xdotool windowsize --sync " + window_ + " " + std::to_string(width) +
              " " + std::to_string(height));
}

Capture WindowGame::capture() const { return capture_window(display_, std::stoul(window_)); }

// Reads the screen at least once, even with a timeout of 0, and keeps the latest reading for
// last_read whether or not the text was found.
bool WindowGame::wait_for_text(const std::string& text, int scale, int timeout_ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    last_ = read_screen(capture(), scale);
    if (last_.has(text)) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string WindowGame::last_read() const {
  std::string text;
  for (const std::string& row : last_.rows) text += row + "\n";
  return text;
}

// The names go in unquoted, so several separated by spaces are pressed one after another. The
// window takes the focus first because the keys go to whichever window has it.
void WindowGame::key(const std::string& names) const {
  run_command("DISPLAY=" + quoted(display_) + " xdotool windowfocus --sync " + window_ + " key --delay 20 " + names);
}

void WindowGame::type(const std::string& utf8) const {
  // xdotool reads its text in the locale's charset: UTF-8 whatever the
  // tests' own locale is (a package build runs with none).
  run_command("DISPLAY=" + quoted(display_) + " LC_ALL=C.UTF-8 xdotool windowfocus --sync " + window_ +
              " type --delay 20 " + quoted(utf8));
}

void WindowGame::close_window() const { send_window_close(display_, std::stoul(window_)); }

// Gives the raw status of waitpid, to be taken apart with WIFEXITED and its kin, or nothing if the
// child still runs at the deadline. A child can be collected once, so a call after a successful
// one just waits out its time.
std::optional<int> WindowGame::wait_for_exit(int timeout_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      return status;
    }
    if (std::chrono::steady_clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Adds up the first number of each thread's schedstat, its time on the processor in nanoseconds.
// Threads that have ended are no longer listed and drop out of the sum.
std::uint64_t WindowGame::processor_ns() const {
  std::uint64_t total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task")) {
    std::istringstream in(read_whole(task.path() / "schedstat"));
    std::uint64_t ns = 0;
    in >> ns;
    total += ns;
  }
  return total;
}

// Reads the file named to the game in QUELMOTH_FRAME_COUNT, and gives 0 while it is absent or
// empty.
std::uint64_t WindowGame::frames() const {
  std::istringstream in(read_whole(folder_.parent_path() / "frames"));
  std::uint64_t n = 0;
  in >> n;
  return n;
}

}  // namespace quelmoth::testing

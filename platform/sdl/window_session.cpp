#include "platform/sdl/window_session.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>

#include "console/game_end.h"
#include "platform/sdl/pc_text_cell.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_fit.h"

namespace quelmoth {
namespace {

GameEnds ended_by(int sig) {
  if (sig == SIGINT) return GameEnds{EndCause::Interrupt, sig};
  if (sig == SIGHUP) return GameEnds{EndCause::HangUp, sig};
  return GameEnds{EndCause::Signal, sig};
}

// SDL's wait takes an int of milliseconds.
int wait_ms(std::uint64_t ms) { return static_cast<int>(std::min<std::uint64_t>(ms, 1'000'000)); }

}  // namespace

SdlVideo::SdlVideo() {
  // The window's class, by which the desktop finds its menu entry and icon.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "org.quelmoth.quelmoth", 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.quelmoth.quelmoth", 0);
  // The game answers the ending signals itself (ending_signals.h).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's surface in the window system's own memory: SDL would
  // otherwise put an OpenGL renderer behind it, whose threads (a software
  // one's, without a graphics card) cost more than the dots they draw.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Switching to another window leaves a full-screen game as it is.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw WindowError(std::string("no window: ") + SDL_GetError());
  // With no window system SDL falls back on drivers that show nothing: a
  // game nobody sees is a failure, unless they were asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_Quit();
    throw WindowError("no window: no display to open it on (DISPLAY and WAYLAND_DISPLAY are unset)");
  }
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kScreenWidth, kScreenHeight};
  const int scale = whole_scale_for(usable.w, usable.h);
  window_ = SDL_CreateWindow("Quelmoth", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                             kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw WindowError("no window: " + reason);
  }
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  SDL_StartTextInput();
}

SdlVideo::~SdlVideo() {
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

WindowSession::WindowSession(ClockSpeed speed)
    : wake_event_(SDL_RegisterEvents(1)), signals_(wake_event_), display_(video_.window()), clock_(*this, speed) {}

std::optional<KeyPress> WindowSession::SessionKeyboard::take_key() {
  // With none queued, whatever has arrived, without waiting.
  if (s_.keys_.empty()) s_.wait(s_.clock_.now_ms(), WaitEnd::Input);
  if (auto arrived = s_.keys_.take()) return arrived->key;
  return std::nullopt;
}

bool WindowSession::wait(std::optional<std::uint64_t> deadline_ms, WaitEnd end) {
  bool came = false;
  for (;;) {
    // The player sees everything the game drew while the game waits.
    paint();
    end_if_asked();
    std::optional<std::uint64_t> sleep_ms;  // none: until an event
    if (deadline_ms) {
      const std::uint64_t now = clock_.now_ms();
      sleep_ms = *deadline_ms > now ? *deadline_ms - now : 0;
    }
    const std::uint64_t ticks = SDL_GetTicks64();
    if (auto change = display_.next_change(ticks)) {
      const std::uint64_t until_change = *change > ticks ? *change - ticks : 0;
      sleep_ms = sleep_ms ? std::min(*sleep_ms, until_change) : until_change;
    }
    SDL_Event event;
    int got = 0;
    if (!sleep_ms) {
      got = SDL_WaitEvent(&event);
    } else if (*sleep_ms == 0) {
      got = SDL_PollEvent(&event);
    } else {
      got = SDL_WaitEventTimeout(&event, wait_ms(*sleep_ms));
    }
    if (got != 0) {
      came = handle(event) || came;
      while (SDL_PollEvent(&event) != 0) came = handle(event) || came;
    }
    end_if_asked();
    if (wait_is_over(false, end, came, deadline_ms, clock_.now_ms())) return came;
  }
}

void WindowSession::paint() {
  display_.paint(SDL_GetTicks64());
  if (frames_fd_ >= 0 && display_.frames() != frames_counted_) {
    frames_counted_ = display_.frames();
    const std::string count = std::to_string(frames_counted_) + "\n";
    (void)!pwrite(frames_fd_, count.data(), count.size(), 0);
  }
}

void WindowSession::end_if_asked() {
  if (int sig = signals_.arrived()) throw ended_by(sig);
  // As Esc: the player is done with the game.
  if (closed_) throw GameEnds{EndCause::HangUp, 0};
}

bool WindowSession::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        closed_ = true;
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED) {
        display_.invalidate();
      }
      return false;
    case SDL_KEYDOWN: {
      const SdlKeyDown key = sdl_key_down(event.key.keysym.scancode, event.key.keysym.mod);
      text_is_typed_ = key.text_is_typed;
      if (key.toggles_full_screen && event.key.repeat == 0) toggle_full_screen();
      if (!key.key) return false;
      push(*key.key);
      return true;
    }
    case SDL_TEXTINPUT: {
      if (!text_is_typed_) return false;
      bool any = false;
      for (const KeyPress& key : sdl_text_keys(event.text.text)) {
        push(key);
        any = true;
      }
      return any;
    }
    default:
      return false;  // the wake-up of a signal is looked at by end_if_asked
  }
}

void WindowSession::push(KeyPress key) {
  display_.key_pressed(SDL_GetTicks64());
  // A full queue drops the key, as the PC's keyboard buffer does.
  if (keys_.has_room()) keys_.push(key, clock_.now_ms());
}

void WindowSession::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(video_.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(video_.window(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  display_.invalidate();
}

}  // namespace quelmoth

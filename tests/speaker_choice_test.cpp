// Which speaker sounds the tone, and that choosing one prints nothing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#ifdef QUELMOTH_WITH_ALSA
#include "platform/speakers/alsa_speaker.h"
#endif
#include "platform/speakers/background_opened_speaker.h"
#ifdef QUELMOTH_WITH_LINUX_CONSOLE_TONE
#include "platform/speakers/linux_console_tone.h"
#endif
#include "platform/speakers/speaker_choice.h"
#include "platform/speakers/terminal_bell_speaker.h"
#include "tests/support/fake_devices.h"

namespace quelmoth::testing {
namespace {

// Everything written to stdout and stderr, by any library, while `body` runs.
std::string output_of(const std::function<void()>& body) {
  // Text already buffered must go to the real streams first, or it would be counted as the body's.
  std::fflush(stdout);
  std::fflush(stderr);
  std::FILE* capture = std::tmpfile();
  // The swap is made on the descriptors, not the streams, so that a library writing straight to 1
  // or 2 is caught as well.
  const int saved_out = dup(STDOUT_FILENO), saved_err = dup(STDERR_FILENO);
  dup2(fileno(capture), STDOUT_FILENO);
  dup2(fileno(capture), STDERR_FILENO);
  body();
  // Flushed while both descriptors still lead to the capture; after the swap back, the body's
  // buffered text would escape to the real output.
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(saved_out, STDOUT_FILENO);
  dup2(saved_err, STDERR_FILENO);
  close(saved_out);
  close(saved_err);

  std::string text;
  // The duplicated descriptors share the capture's file offset, which the writes have left at the
  // end.
  std::rewind(capture);
  for (int c; (c = std::fgetc(capture)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(capture);
  return text;
}

// Only its address matters: the test tells by it which opener's speaker was chosen.
struct FakeSpeaker : Speaker {
  void tone_on(std::uint16_t) override {}
  void tone_off() override {}
};

TEST(SpeakerChoiceTest, FirstDeviceThatOpensWinsAndTheBellIsLast) {
  struct Case {
    bool sound_device, console_tone;
    const char* expected;
  };
  const Case cases[] = {
      {true, true, "sound device"},
      {true, false, "sound device"},
      {false, true, "Linux console's tone"},
      {false, false, "terminal bell"},
  };
  for (const Case& c : cases) {
    Speaker* sound = nullptr;
    Speaker* tone = nullptr;
    int tone_tries = 0;
    auto chosen = choose_speaker(
        [&]() -> std::unique_ptr<Speaker> {
          if (!c.sound_device) return nullptr;
          auto s = std::make_unique<FakeSpeaker>();
          sound = s.get();
          return s;
        },
        [&]() -> std::unique_ptr<Speaker> {
          ++tone_tries;
          if (!c.console_tone) return nullptr;
          auto s = std::make_unique<FakeSpeaker>();
          tone = s.get();
          return s;
        },
        [] {});
    // Comes before the comparisons because `sound` and `tone` stay null when their opener gives
    // nothing, and a null choice would then pass for a sound device.
    ASSERT_NE(chosen, nullptr);
    const std::string got = chosen.get() == sound     ? "sound device"
                            : chosen.get() == tone    ? "Linux console's tone"
                            : dynamic_cast<TerminalBellSpeaker*>(chosen.get()) ? "terminal bell"
                                                                               : "something else";
    EXPECT_EQ(got, c.expected) << c.sound_device << c.console_tone;
    // With both devices present the second opener must not run at all, so its count is 0 there,
    // not merely its result unused.
    EXPECT_EQ(tone_tries, c.sound_device ? 0 : 1) << "the Linux console is asked only without a sound device";
  }
}

TEST(SpeakerChoiceTest, WithoutAnyDeviceTheBeepRingsTheBellOnceAndStillTakesHalfASecond) {
  int rings = 0;
  auto speaker = choose_speaker([] { return nullptr; }, [] { return nullptr; }, [&] { ++rings; });

  VirtualClock clock;
  ScriptedKeyboard keyboard(clock);
  NullDisplay display;
  Console console(display, keyboard, clock, *speaker);
  console.open_console();
  // Read after open_console, so that only the beep's own time is measured, on the same clock the
  // console was given.
  const std::uint64_t before = clock.now_ms();
  console.beep();
  EXPECT_EQ(rings, 1);
  EXPECT_EQ(clock.now_ms() - before, 500u);
  console.beep();
  EXPECT_EQ(rings, 2) << "one ring per tone, none for its end";
}

TEST(SpeakerChoiceTest, OnThisMachineTheChoiceIsSilent) {
  // An open descriptor that is no console, so the console's tone cannot be chosen whatever
  // terminal the tests run in.
  const int not_a_console = open("/dev/null", O_WRONLY);
  ASSERT_GE(not_a_console, 0);
  int rings = 0;
  std::unique_ptr<Speaker> chosen;
  std::unique_ptr<Speaker> sound_device;
  Speaker* opened = nullptr;
  const std::string printed = output_of([&] {
    chosen = choose_speaker(not_a_console, [&] { ++rings; });
    // The choice is made on a thread of its own; its output counts too.
    auto* aside = dynamic_cast<BackgroundOpenedSpeaker*>(chosen.get());
    // A failure here leaves only the lambda: output_of still puts the descriptors back, and
    // `opened`, still null, then stops the test below.
    ASSERT_NE(aside, nullptr);
    // Asked for inside the capture, since it waits for the opening thread; otherwise that thread
    // could print after the streams are back.
    opened = aside->opened();
#ifdef QUELMOTH_WITH_ALSA
    // A second opening, apart from the choice, tells whether this machine has a sound device and
    // so which outcome to expect.
    sound_device = AlsaSpeaker::open("default");
#endif
  });
  EXPECT_EQ(printed, "") << "nothing may reach the player's screen";
  ASSERT_NE(opened, nullptr);
  if (!sound_device) {
    // No sound device here (a server, CI): the bell, since /dev/null is no Linux console.
    EXPECT_NE(dynamic_cast<TerminalBellSpeaker*>(opened), nullptr);
    chosen->tone_on(200);
    // Exactly one also shows that making the choice rang nothing.
    EXPECT_EQ(rings, 1);
  }
  // The speaker goes before the descriptor it was chosen with is closed.
  chosen.reset();
  sound_device.reset();
  close(not_a_console);
}

// Records the tones it is asked for, from whichever thread.
struct ToneLog : Speaker {
  // The log is the test's own and must outlive the speaker. It has no lock: the test reads it only
  // after opened() has returned.
  explicit ToneLog(std::vector<int>& log) : log_(log) {}
  void tone_on(std::uint16_t hertz) override { log_.push_back(hertz); }
  void tone_off() override { log_.push_back(0); }
  std::vector<int>& log_;
};

TEST(BackgroundOpenedSpeakerTest, TheGameGoesOnWhileTheDeviceOpens) {
  struct Case {
    const char* name;
    void (*while_opening)(Speaker&);
    std::vector<int> heard_once_open;  // tones, 0 for an end of one
  };
  // What is kept while the device opens is the state, not the calls: 100 and then 200 is heard as
  // 200 alone, and a tone switched off in time is not heard at all.
  const Case cases[] = {
      {"nothing asked meanwhile", [](Speaker&) {}, {}},
      {"a tone that goes on", [](Speaker& s) { s.tone_on(200); }, {200}},
      {"a tone already over", [](Speaker& s) { s.tone_on(200); s.tone_off(); }, {}},
      {"the last pitch asked", [](Speaker& s) { s.tone_on(100); s.tone_on(200); }, {200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> log;
    // Holds the opener back until the test lets it go, so the order of events is fixed rather than
    // left to timing.
    std::promise<void> device_ready;
    std::shared_future<void> ready = device_ready.get_future().share();
    BackgroundOpenedSpeaker speaker([&log, ready]() -> std::unique_ptr<Speaker> {
      ready.wait();  // a slow sound server
      return std::make_unique<ToneLog>(log);
    });
    // The constructor has returned while the device is still opening.
    c.while_opening(speaker);
    // A constructor or tone call that waited for the device would never let the test get this far:
    // it would hang, not fail.
    device_ready.set_value();
    // opened() returns once the opener is done and the tone still wanted has been passed on, so
    // the log can be compared right after it.
    ASSERT_NE(speaker.opened(), nullptr);
    EXPECT_EQ(log, c.heard_once_open);
    log.clear();
    speaker.tone_on(200);
    speaker.tone_off();
    EXPECT_EQ(log, (std::vector<int>{200, 0})) << "once open, every call goes to the device";
  }
}

TEST(BackgroundOpenedSpeakerTest, NoSpeakerAtAllIsSilence) {
  BackgroundOpenedSpeaker speaker([] { return std::unique_ptr<Speaker>(); });
  // This call may come before or after the opener has finished; the ones below surely come after,
  // when there is no speaker to pass them to.
  speaker.tone_on(200);
  EXPECT_EQ(speaker.opened(), nullptr);
  speaker.tone_on(200);
  speaker.tone_off();
}

TEST(SpeakerChoiceTest, AnUnknownSoundDeviceFailsQuietly) {
#ifdef QUELMOTH_WITH_ALSA
  std::unique_ptr<AlsaSpeaker> speaker;
  // ALSA by default prints its own errors to stderr, so a null result alone would not show that
  // the player's screen stays untouched.
  const std::string printed = output_of([&] { speaker = AlsaSpeaker::open("no_such_device_here"); });
  EXPECT_EQ(speaker, nullptr);
  EXPECT_EQ(printed, "");
#else
  GTEST_SKIP() << "built without ALSA (-DQUELMOTH_ALSA=OFF): there is no sound device to open";
#endif
}

TEST(SpeakerChoiceTest, OnlyALinuxVirtualConsoleLendsItsTone) {
#ifdef QUELMOTH_WITH_LINUX_CONSOLE_TONE
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const int dev_null = open("/dev/null", O_RDWR);
  // Three ways not to be a console: a pipe, a character device of another kind, and no open
  // descriptor at all.
  EXPECT_EQ(LinuxConsoleTone::open(pipe_fds[1]), nullptr);
  EXPECT_EQ(LinuxConsoleTone::open(dev_null), nullptr);
  EXPECT_EQ(LinuxConsoleTone::open(-1), nullptr);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  close(dev_null);

  // The quotient is 5965.9 and is cut off, not rounded to 5966.
  EXPECT_EQ(tone_timer_count(200), 5965) << "1193180 Hz divided down to 200 Hz";
  EXPECT_EQ(tone_timer_count(0), 0) << "silence, not a division by zero";
#else
  GTEST_SKIP() << "built without the Linux console's tone (no <linux/kd.h>, or -DQUELMOTH_PLAIN_POSIX=ON)";
#endif
}

}  // namespace
}  // namespace quelmoth::testing

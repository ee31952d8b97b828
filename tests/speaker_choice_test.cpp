// Which speaker sounds the tone, and that choosing one prints nothing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "console/console.h"
#include "platform/speakers/alsa_speaker.h"
#include "platform/speakers/console_bell_speaker.h"
#include "platform/speakers/speaker_choice.h"
#include "platform/speakers/terminal_bell_speaker.h"
#include "tests/support/fake_devices.h"

namespace quelmoth::testing {
namespace {

// Everything written to stdout and stderr, by any library, while `body` runs.
std::string output_of(const std::function<void()>& body) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::FILE* capture = std::tmpfile();
  const int saved_out = dup(STDOUT_FILENO), saved_err = dup(STDERR_FILENO);
  dup2(fileno(capture), STDOUT_FILENO);
  dup2(fileno(capture), STDERR_FILENO);
  body();
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(saved_out, STDOUT_FILENO);
  dup2(saved_err, STDERR_FILENO);
  close(saved_out);
  close(saved_err);

  std::string text;
  std::rewind(capture);
  for (int c; (c = std::fgetc(capture)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(capture);
  return text;
}

struct FakeSpeaker : Speaker {
  void tone_on(std::uint16_t) override {}
  void tone_off() override {}
};

TEST(SpeakerChoiceTest, FirstDeviceThatOpensWinsAndTheBellIsLast) {
  struct Case {
    bool sound_device, console_speaker;
    const char* expected;
  };
  const Case cases[] = {
      {true, true, "sound device"},
      {true, false, "sound device"},
      {false, true, "console speaker"},
      {false, false, "terminal bell"},
  };
  for (const Case& c : cases) {
    Speaker* sound = nullptr;
    Speaker* console = nullptr;
    int console_tries = 0;
    auto chosen = choose_speaker(
        [&]() -> std::unique_ptr<Speaker> {
          if (!c.sound_device) return nullptr;
          auto s = std::make_unique<FakeSpeaker>();
          sound = s.get();
          return s;
        },
        [&]() -> std::unique_ptr<Speaker> {
          ++console_tries;
          if (!c.console_speaker) return nullptr;
          auto s = std::make_unique<FakeSpeaker>();
          console = s.get();
          return s;
        },
        [] {});
    ASSERT_NE(chosen, nullptr);
    const std::string got = chosen.get() == sound     ? "sound device"
                            : chosen.get() == console ? "console speaker"
                            : dynamic_cast<TerminalBellSpeaker*>(chosen.get()) ? "terminal bell"
                                                                               : "something else";
    EXPECT_EQ(got, c.expected) << c.sound_device << c.console_speaker;
    EXPECT_EQ(console_tries, c.sound_device ? 0 : 1) << "the console is asked only without a sound device";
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
  const std::uint64_t before = clock.now_ms();
  console.beep();
  EXPECT_EQ(rings, 1);
  EXPECT_EQ(clock.now_ms() - before, 500u);
  console.beep();
  EXPECT_EQ(rings, 2) << "one ring per tone, none for its end";
}

TEST(SpeakerChoiceTest, OnThisMachineTheChoiceIsSilent) {
  const int not_a_console = open("/dev/null", O_WRONLY);
  ASSERT_GE(not_a_console, 0);
  int rings = 0;
  std::unique_ptr<Speaker> chosen;
  std::unique_ptr<AlsaSpeaker> sound_device;
  const std::string printed = output_of([&] {
    chosen = choose_speaker(not_a_console, [&] { ++rings; });
    sound_device = AlsaSpeaker::open("default");
  });
  EXPECT_EQ(printed, "") << "nothing may reach the player's screen";
  ASSERT_NE(chosen, nullptr);
  if (!sound_device) {
    // No sound device here (a server, CI): the bell, since /dev/null is no console.
    auto* bell = dynamic_cast<TerminalBellSpeaker*>(chosen.get());
    ASSERT_NE(bell, nullptr);
    bell->tone_on(200);
    EXPECT_EQ(rings, 1);
  }
  chosen.reset();
  sound_device.reset();
  close(not_a_console);
}

TEST(SpeakerChoiceTest, AnUnknownSoundDeviceFailsQuietly) {
  std::unique_ptr<AlsaSpeaker> speaker;
  const std::string printed = output_of([&] { speaker = AlsaSpeaker::open("no_such_device_here"); });
  EXPECT_EQ(speaker, nullptr);
  EXPECT_EQ(printed, "");
}

TEST(SpeakerChoiceTest, OnlyALinuxVirtualConsoleLendsItsSpeaker) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const int dev_null = open("/dev/null", O_RDWR);
  EXPECT_EQ(ConsoleBellSpeaker::open(pipe_fds[1]), nullptr);
  EXPECT_EQ(ConsoleBellSpeaker::open(dev_null), nullptr);
  EXPECT_EQ(ConsoleBellSpeaker::open(-1), nullptr);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  close(dev_null);

  EXPECT_EQ(console_tone_count(200), 5965) << "1193180 Hz divided down to 200 Hz";
  EXPECT_EQ(console_tone_count(0), 0) << "silence, not a division by zero";
}

}  // namespace
}  // namespace quelmoth::testing

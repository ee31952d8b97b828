// What every front end shares: the game's time with the twins' fast clock,
// and the rule of a wait behind the small-window notice.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "front_end/arrived_keys.h"
#include "front_end/front_end_clock.h"
#include "front_end/held_wait.h"

namespace quelmoth::testing {
namespace {

// A device whose own clock moves only when a test or a wait moves it.
class DeviceClock : public FrontEndClock {
 public:
  using FrontEndClock::FrontEndClock;
  std::uint64_t device_now = 1000;
  std::vector<std::uint64_t> waits;  // the deadlines the device waited for

 private:
  std::uint64_t device_ms() override { return device_now; }
  void wait_until(std::uint64_t deadline_ms) override {
    waits.push_back(deadline_ms);
    // A real wait lasts until the game's time reaches the deadline.
    if (now_ms() < deadline_ms) device_now += deadline_ms - now_ms();
  }
};

TEST(FrontEndClock, ARealPauseLastsOnTheDevicesClock) {
  DeviceClock clock(ClockSpeed::Real);
  clock.sleep_until(35000);
  EXPECT_EQ(clock.device_now, 35000u);
  EXPECT_EQ(clock.now_ms(), 35000u);
  EXPECT_EQ(clock.waits, (std::vector<std::uint64_t>{35000}));
}

TEST(FrontEndClock, AFastPauseJumpsYetStillWaitsOnTheDevice) {
  DeviceClock clock(ClockSpeed::Fast);
  clock.sleep_until(35000);
  EXPECT_EQ(clock.device_now, 1000u) << "no time passed on the device";
  EXPECT_EQ(clock.now_ms(), 35000u);
  // The device's wait still runs, so the twin paints and reads keys as the
  // real program does, and finds its deadline reached.
  EXPECT_EQ(clock.waits, (std::vector<std::uint64_t>{35000}));

  // Real time goes on from there, and a deadline behind never turns the
  // clock back.
  clock.device_now += 40;
  EXPECT_EQ(clock.now_ms(), 35040u);
  clock.sleep_until(2000);
  EXPECT_EQ(clock.now_ms(), 35040u);
}

TEST(ArrivedKeys, KeysComeOutInTheOrderTheyArrivedAcrossEveryDropOfTakenOnes) {
  ArrivedKeys keys;
  std::uint64_t pushed = 0, taken = 0;
  // Bursts and takes of uneven sizes, so that taken keys are dropped in
  // bulk at many different fill levels.
  for (const auto& [burst, take] : {std::pair{3000, 1500}, {5000, 4000}, {10, 2000}, {1, 2600}, {4096, 4097}}) {
    for (int i = 0; i < burst; ++i, ++pushed) keys.push(KeyPress{0, static_cast<std::uint8_t>(pushed % 251)}, pushed);
    EXPECT_EQ(keys.has_room(), keys.size() < ArrivedKeys::kLimit);
    for (int i = 0; i < take; ++i) {
      const std::optional<ArrivedKey> key = keys.take();
      if (!key) break;
      ASSERT_EQ(key->at_ms, taken) << "out of order";
      ASSERT_EQ(key->key.extended, taken % 251);
      ++taken;
    }
    EXPECT_EQ(keys.size(), pushed - taken);
  }
  EXPECT_EQ(taken, pushed);
  EXPECT_EQ(keys.take(), std::nullopt);
}

TEST(HeldWait, BehindTheNoticeNoDeadlinePassesAndNoKeyIsHandedOn) {
  struct Case {
    bool held;
    WaitEnd end;
    bool input_came;
    std::optional<std::uint64_t> deadline;
    std::uint64_t now;
    bool over;
  };
  const Case cases[] = {
      {false, WaitEnd::Input, true, std::nullopt, 0, true},      // a key ends a wait for keys
      {false, WaitEnd::Input, false, std::nullopt, 99, false},   // none yet, no time limit
      {false, WaitEnd::Input, false, 100, 99, false},            // none yet, before the deadline
      {false, WaitEnd::Input, false, 100, 100, true},            // the deadline has come
      {false, WaitEnd::Deadline, true, 100, 50, false},          // a pause is no wait for keys
      {false, WaitEnd::Deadline, true, 100, 150, true},          // ...and ends at its deadline
      {true, WaitEnd::Input, true, std::nullopt, 0, false},      // held: the key waits
      {true, WaitEnd::Input, false, 100, 5000, false},           // held: the deadline waits
      {true, WaitEnd::Deadline, false, 100, 5000, false},        // held: the pause goes on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "held " << c.held << ", for input " << (c.end == WaitEnd::Input)
                                      << ", input " << c.input_came << ", now " << c.now);
    EXPECT_EQ(wait_is_over(c.held, c.end, c.input_came, c.deadline, c.now), c.over);
  }
  // Held, the device sleeps until something happens, whatever the deadline.
  EXPECT_EQ(sleep_until_for(true, 100), std::nullopt);
  EXPECT_EQ(sleep_until_for(false, 100), std::optional<std::uint64_t>(100));
}

}  // namespace
}  // namespace quelmoth::testing

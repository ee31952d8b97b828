// A build without ALSA (-DQUELMOTH_ALSA=OFF) has no ALSA speaker: its test
// says it was skipped, and why, instead of passing for nothing.

#include <gtest/gtest.h>

namespace quelmoth::testing {
namespace {

TEST(AlsaSpeakerTest, PlaysTheSquareWaveOnlyWhileTheToneIsOn) {
  GTEST_SKIP() << "built without ALSA (-DQUELMOTH_ALSA=OFF): the tone is the Linux console's or the terminal's bell";
}

}  // namespace
}  // namespace quelmoth::testing

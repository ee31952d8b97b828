// How long after tone_on the tone's first period is in ALSA's hands, on
// the PCM named on the command line ("default" without one). Sounds ten
// short 200 Hz tones.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/speakers/alsa_speaker.h"

// Polls the speaker after each tone_on until it reports a start latency, then prints the spread; a
// tone that reports none within two seconds is left out.
int main(int argc, char** argv) {
  using namespace std::chrono_literals;
  const char* device = argc > 1 ? argv[1] : "default";
  auto speaker = quelmoth::AlsaSpeaker::open(device);
  if (!speaker) {
    // A device that does not open ends the run with 0; exit code 1 means it opened but gave no
    // figure.
    std::printf("tone latency: no sound device \"%s\" here, nothing measured\n", device);
    return 0;
  }

  std::vector<double> ms;
  for (int i = 0; i < 10; ++i) {
    speaker->tone_on(200);
    const auto give_up = std::chrono::steady_clock::now() + 2s;
    auto latency = speaker->last_start_latency();
    while (!latency && std::chrono::steady_clock::now() < give_up) {
      // The figure comes from the speaker, so this step affects only how soon it is noticed.
      std::this_thread::sleep_for(100us);
      latency = speaker->last_start_latency();
    }
    if (latency) ms.push_back(static_cast<double>(latency->count()) / 1000.0);
    std::this_thread::sleep_for(100ms);
    speaker->tone_off();
    std::this_thread::sleep_for(100ms);
  }
  if (ms.empty()) {
    std::printf("tone latency on \"%s\": the first period never reached the device\n", device);
    return 1;
  }
  std::sort(ms.begin(), ms.end());
  // The sorted list is not empty here; with ten figures the median is ms[5], the sixth smallest,
  // not a mean of the middle two.
  std::printf("tone latency on \"%s\", tone_on to first period handed to ALSA, %zu tones: "
              "min %.3f ms, median %.3f ms, max %.3f ms (ALSA buffer %u ms at %u Hz)\n",
              device, ms.size(), ms.front(), ms[ms.size() / 2], ms.back(),
              quelmoth::AlsaSpeaker::kBufferUs / 1000, speaker->sample_rate());
  return 0;
}

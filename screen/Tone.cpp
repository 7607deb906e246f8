// The bell's samples.
#include "screen/Tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace screen {

// Builds one bell as a sine tone under a fading envelope, followed by zero samples; at 48000 Hz
// that is 3840 samples of tone and 1920 of silence.
std::vector<std::int16_t> MakeBell(int sample_rate) {
  const int tone = sample_rate * kToneMilliseconds / 1000;
  const int silence = sample_rate * kSilenceMilliseconds / 1000;
  const int ramp = sample_rate * 5 / 1000;  // 5 ms fade in and out: no click at the edges
  std::vector<std::int16_t> samples(static_cast<std::size_t>(tone + silence), 0);
  const double step = 2.0 * std::numbers::pi * kToneFrequency / sample_rate;
  for (int i = 0; i < tone; ++i) {
    // The nearer end decides: with a ramp of 240, i = 120 gives 0.5, hence half the envelope.
    const double edge =
        std::min({1.0, static_cast<double>(i) / ramp, static_cast<double>(tone - 1 - i) / ramp});
    const double envelope = 0.5 - 0.5 * std::cos(std::numbers::pi * edge);  // raised cosine
    samples[static_cast<std::size_t>(i)] =
        static_cast<std::int16_t>(std::lround(9000.0 * envelope * std::sin(step * i)));
  }
  return samples;
}

}  // namespace screen

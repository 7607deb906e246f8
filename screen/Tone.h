// The samples of one bell.
#pragma once

#include <cstdint>
#include <vector>

namespace screen {

inline constexpr int kToneSampleRate = 48000;
inline constexpr int kToneMilliseconds = 80;
inline constexpr int kSilenceMilliseconds = 40;  // keeps two bells in a row apart
inline constexpr int kToneFrequency = 880;
// At most this much of bells waits to be heard; a bell beyond it is dropped, not delayed.
inline constexpr int kMaxQueuedToneMilliseconds = 1000;

// Mono signed 16-bit samples: a tone with a soft attack and release (so it does not
// click), then silence.
std::vector<std::int16_t> MakeBell(int sample_rate = kToneSampleRate);

}  // namespace screen

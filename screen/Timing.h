// The times the screen services keep: the length of a pass, and how often they ask for events,
// show a frame, read the clock and tell news.
#pragma once

#include <chrono>

namespace screen {

// The length of one pass of a counted pause: every ServiceEvents call adds this much to a
// running deadline, so a counted pause takes as long on any machine.
inline constexpr std::chrono::nanoseconds kPassLength = std::chrono::microseconds(1);
// ServiceEvents sleeps once it is this far ahead of its deadline, instead of spinning.
inline constexpr std::chrono::nanoseconds kSleepAhead = std::chrono::milliseconds(1);
// A pass this far behind its deadline starts the chain afresh instead of catching up: the
// logic was held up outside its pauses (a window being dragged, a stopped process).
inline constexpr std::chrono::nanoseconds kLongGap = std::chrono::milliseconds(250);
// The window system is asked for events at most this often.
inline constexpr std::chrono::nanoseconds kPollInterval = std::chrono::milliseconds(1);
// A changed picture is presented at most once in this time: about one display frame.
inline constexpr std::chrono::nanoseconds kFrameInterval = std::chrono::milliseconds(16);
// ServiceEvents reads the clock at most this many passes apart. A reading costs tens of
// nanoseconds on the desktop and a third of a microsecond in a browser, many times what a pass
// does besides; the passes between take the last reading for the time.
inline constexpr int kPassesPerClockReading = 1024;
// News that no wait for a key follows (a replay's moves) is told once it is this old.
inline constexpr std::chrono::nanoseconds kNewsAge = std::chrono::milliseconds(250);

struct Timing {
  std::chrono::nanoseconds pass = kPassLength;
  std::chrono::nanoseconds poll = kPollInterval;
  std::chrono::nanoseconds frame = kFrameInterval;
  std::chrono::nanoseconds sleep_ahead = kSleepAhead;
  std::chrono::nanoseconds long_gap = kLongGap;
  int passes_per_reading = kPassesPerClockReading;
  std::chrono::nanoseconds news = kNewsAge;
};

}  // namespace screen

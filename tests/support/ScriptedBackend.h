// A backend in memory for the tests of the screen services and of the game: keys from a script,
// bells and frames counted, and a clock that moves only when the logic sleeps.
#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <string_view>

#include "screen/Backend.h"
#include "screen/Screen.h"
#include "screen/Text.h"

namespace testing_support {

// Keys come from a script, one for each blocking wait; when the script has run out
// the window "closes", which ends the program the way EndProgram does.
class ScriptedBackend : public screen::Backend {
 public:
  std::deque<char32_t> script;
  // Called at every pump (ServiceEvents, PollKey): lets a test type while the logic runs.
  std::function<void(screen::KeyBuffer&)> on_pump;
  // Called at every blocking wait before the next key is handed over.
  std::function<void()> on_wait;
  int bells = 0;
  int presents = 0;
  int waits = 0;
  bool ran_out = false;  // the script ended the program, not the logic

  void Type(std::string_view keys) {
    for (std::size_t pos = 0; pos < keys.size();) script.push_back(screen::DecodeNext(keys, pos));
  }

  screen::EventResult PumpEvents(screen::KeyBuffer& keys) override {
    if (on_pump) on_pump(keys);
    return {};
  }
  screen::EventResult WaitEvents(screen::KeyBuffer& keys) override {
    ++waits;
    if (on_wait) on_wait();
    if (script.empty()) {
      ran_out = true;
      return {.quit = true};
    }
    keys.Push(script.front());
    script.pop_front();
    return {};
  }
  void Present(const screen::Picture&) override { ++presents; }
  void PlayTone() override { ++bells; }

  // A clock that stands still but for sleeps: the pace of the passes, on no real time.
  screen::TimePoint clock{};
  screen::TimePoint Now() override { return clock; }
  void SleepUntil(screen::TimePoint when) override { clock = std::max(clock, when); }
};

// A span of the scripted clock in milliseconds.
inline double Milliseconds(std::chrono::nanoseconds span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

// The real pass length on the scripted clock, a pump at every call so that tests see every
// step, and frames only before a wait.
inline constexpr screen::Timing kTestTiming{.poll = std::chrono::nanoseconds(0),
                                            .frame = std::chrono::hours(1)};

}  // namespace testing_support

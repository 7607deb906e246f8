// A backend in memory for the tests of the screen services and of the game: keys from a script,
// bells and frames counted, and a clock that moves only when the logic sleeps.
#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/Backend.h"
#include "screen/Screen.h"
#include "screen/Text.h"

namespace testing_support {

// Keys come from a script, one for each blocking wait; when the script has run out the window
// "closes", which ends the program the way EndProgram does. A wait with a time to return at
// (the hook's timer) takes the next key of the script when there is one, and goes on to that
// time otherwise.
class ScriptedBackend : public screen::Backend, public screen::WordsSink {
 public:
  // Keys, and function keys as their codes (screen::FunctionKeyCode), which come as requests;
  // kPointerPress for the next of `presses` (a press or a release of the pointer).
  std::deque<char32_t> script;
  static constexpr char32_t kPointerPress = 0x120000;
  std::deque<screen::Request> presses;
  // Called at every pump (ServiceEvents, PollKey): lets a test type while the logic runs.
  std::function<void(screen::Inbox&)> on_pump;
  // Called at every blocking wait before the next key is handed over.
  std::function<void()> on_wait;
  int bells = 0;
  int presents = 0;
  int waits = 0;
  int timed_waits = 0;   // waits that went on to their time without a key
  bool ran_out = false;  // the script ended the program, not the logic
  // The words, as a page takes them: the rows and the description last presented, and every
  // piece of news told, oldest first; and each opening told.
  std::string rows;
  std::string description;
  std::vector<std::string> news;
  std::vector<std::string> opening;

  void Type(std::string_view keys) {
    for (std::size_t pos = 0; pos < keys.size();) script.push_back(screen::DecodeNext(keys, pos));
  }
  // F1..F12 pressed, in the script.
  void PressFunctionKey(int number) { script.push_back(screen::FunctionKeyCode(number)); }
  // The pointer pressed at the picture's point (x, y), in the script.
  void PressPointer(int button, int x, int y) {
    script.push_back(kPointerPress);
    presses.push_back({.kind = screen::Request::Kind::kPress, .button = button, .x = x, .y = y});
  }
  // The pointer's button let go at the picture's point (x, y), in the script.
  void ReleasePointer(int button, int x, int y) {
    script.push_back(kPointerPress);
    presses.push_back({.kind = screen::Request::Kind::kRelease, .button = button, .x = x, .y = y});
  }

  screen::EventResult PumpEvents(screen::Inbox& inbox) override {
    if (on_pump) on_pump(inbox);
    return {};
  }
  screen::EventResult WaitEvents(screen::Inbox& inbox, screen::TimePoint until) override {
    ++waits;
    if (on_wait) on_wait();
    if (script.empty()) {
      if (until != screen::TimePoint::max()) {
        ++timed_waits;
        clock = std::max(clock, until);
        return {};
      }
      ran_out = true;
      return {.quit = true};
    }
    const char32_t next = script.front();
    script.pop_front();
    if (next == kPointerPress) {
      inbox.Ask(presses.front());
      presses.pop_front();
    } else if (next >= screen::kFunctionKeyCodes) {
      inbox.Ask({.kind = screen::Request::Kind::kFunctionKey,
                 .function_key = static_cast<int>(next - screen::kFunctionKeyCodes)});
    } else {
      inbox.Push(next);
    }
    return {};
  }
  void Present(const screen::Picture&, screen::Rows) override { ++presents; }
  void PlayTone() override { ++bells; }
  screen::WordsSink* Words() override { return this; }
  void PresentRows(const std::string& text) override { rows = text; }
  void PresentDescription(const std::string& text) override { description = text; }
  void Announce(const std::string& text) override { news.push_back(text); }
  void Open(const std::string& text) override { opening.push_back(text); }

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

// A backend that does nothing: the screen services alone, at their own pace on the real clock.
#pragma once

#include <thread>

#include "screen/Backend.h"

namespace bench_support {

class QuietBackend : public screen::Backend {
 public:
  screen::EventResult PumpEvents(screen::Inbox&) override { return {}; }
  screen::EventResult WaitEvents(screen::Inbox&, screen::TimePoint) override { return {}; }
  void Present(const screen::Picture&, screen::Rows) override {}
  void PlayTone() override {}
  screen::TimePoint Now() override { return std::chrono::steady_clock::now(); }
  void SleepUntil(screen::TimePoint when) override { std::this_thread::sleep_until(when); }
};

}  // namespace bench_support

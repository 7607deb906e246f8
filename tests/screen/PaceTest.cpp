// The pace of ServiceEvents on a scripted clock: a pass is 1 µs of a running deadline, asleep when
// ahead, caught up after a slow pass, started afresh after a wait for a key or a long gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "support/ScriptedBackend.h"

namespace {

using namespace std::chrono_literals;

// The scripted backend with a cost: every reading of the clock moves it on by `cost`, and the
// pump given `stall` holds the logic up that long once.
struct CostlyBackend : testing_support::ScriptedBackend {
  std::chrono::nanoseconds cost{0};
  std::chrono::nanoseconds stall{0};
  std::vector<std::chrono::nanoseconds> sleeps;  // how far ahead each sleep began
  int pumps = 0;

  screen::TimePoint Now() override { return clock += cost; }
  void SleepUntil(screen::TimePoint when) override {
    sleeps.push_back(when - clock);
    ScriptedBackend::SleepUntil(when);
  }
  screen::EventResult PumpEvents(screen::Inbox& keys) override {
    ++pumps;
    clock += stall;
    stall = 0ns;
    return ScriptedBackend::PumpEvents(keys);
  }
};

// What `passes` calls of ServiceEvents take on the scripted clock.
std::chrono::nanoseconds Passes(screen::Screen& scr, CostlyBackend& backend, int passes) {
  const screen::TimePoint start = backend.clock;
  for (int i = 0; i < passes; ++i) scr.ServiceEvents();
  return backend.clock - start;
}

TEST(PaceTest, APauseLastsItsPassesWhateverAPassCostsBelowItsLength) {
  struct Case {
    std::chrono::nanoseconds cost, stall;
  };
  // Free passes; passes that cost most of their length; a frame that holds the logic up 40 ms.
  for (const Case c : {Case{0ns, 0ns}, Case{300ns, 0ns}, Case{50ns, 40ms}}) {
    CostlyBackend backend;
    screen::Screen scr(backend);
    scr.ServiceEvents();  // starts the chain
    backend.cost = c.cost;
    backend.stall = c.stall;
    const auto took = Passes(scr, backend, 300000);
    EXPECT_GE(took, 299ms) << c.cost.count() << " ns a pass, " << c.stall.count() << " ns stall";
    EXPECT_LE(took, 301ms) << c.cost.count() << " ns a pass, " << c.stall.count() << " ns stall";
    // The last millisecond may still lie ahead: the steps after the pause use it up. Asleep in
    // steps of about a millisecond, never for less; the window asked at most once a millisecond.
    ASSERT_FALSE(backend.sleeps.empty());
    for (const auto ahead : backend.sleeps) EXPECT_GE(ahead, 1ms);
    EXPECT_LE(backend.sleeps.size(), 301u);
    EXPECT_LE(backend.pumps, 301);
    EXPECT_GE(backend.pumps, 150);  // and at least every 2 ms
  }
}

// The scripted clock as a real one runs: every pass costs `cost` whether the clock is read or not.
struct RunningClock : CostlyBackend {
  int readings = 0;
  int presents = 0;
  screen::TimePoint last_present{};

  screen::TimePoint Now() override {
    ++readings;
    return clock;
  }
  void Present(const screen::Picture&, screen::Rows) override {
    ++presents;
    last_present = clock;
  }
  void Passes(screen::Screen& scr, int passes) {
    for (int i = 0; i < passes; ++i) {
      clock += cost;
      scr.ServiceEvents();
    }
  }
};

TEST(PaceTest, PassesBetweenReadingsOfTheClockKeepThePaceAndTheFrames) {
  for (const auto cost : {0ns, 300ns, 900ns}) {
    RunningClock backend;
    screen::Screen scr(backend);
    scr.ServiceEvents();
    backend.cost = cost;
    const screen::TimePoint start = backend.clock;
    const int readings = backend.readings;
    backend.Passes(scr, 300000);
    const auto took = backend.clock - start;
    EXPECT_GE(took, 299ms) << cost.count() << " ns a pass";
    EXPECT_LE(took, 301ms) << cost.count() << " ns a pass";
    // Every sleep is taken on a fresh reading, and the clock is read for at most one pass in
    // a hundred.
    for (const auto ahead : backend.sleeps) EXPECT_GE(ahead, 1ms) << cost.count() << " ns a pass";
    EXPECT_LE(backend.readings - readings, 300000 / 100) << cost.count() << " ns a pass";
    EXPECT_GE(backend.pumps, 150) << cost.count() << " ns a pass";

    // A change long after the last frame is shown at once; the next a frame after it, late by
    // no more than a sleep or the passes between two readings.
    const auto next_frame = [&] {
      scr.FillBox(0, 0, 10, 10, backend.presents);
      const int presents = backend.presents;
      const screen::TimePoint changed = backend.clock;
      while (backend.presents == presents) backend.Passes(scr, 1);
      return changed;
    };
    const screen::TimePoint changed = next_frame();
    EXPECT_LE(backend.last_present - changed, cost) << cost.count() << " ns a pass";
    const screen::TimePoint shown = backend.last_present;
    next_frame();
    const auto since = backend.last_present - shown;
    EXPECT_GE(since, screen::kFrameInterval) << cost.count() << " ns a pass";
    EXPECT_LE(since, screen::kFrameInterval +
                         std::max<std::chrono::nanoseconds>(screen::kSleepAhead,
                                                            screen::kPassesPerClockReading * cost))
        << cost.count() << " ns a pass";
  }
}

TEST(PaceTest, TheChainStartsAfreshAfterALongGapAndAfterAWaitForAKey) {
  CostlyBackend backend;
  screen::Screen scr(backend);
  scr.ServiceEvents();
  // Held up for longer than a quarter of a second: the pause does not rush to make up for it.
  backend.stall = 2s;
  EXPECT_NEAR(std::chrono::duration<double>(Passes(scr, backend, 100000)).count(), 2.1, 0.002);

  // A player who takes a minute to type gives the next pause no head start.
  backend.on_wait = [&backend] { backend.clock += 60s; };
  backend.Type("x");
  scr.WaitKey();
  EXPECT_NEAR(std::chrono::duration<double>(Passes(scr, backend, 100000)).count(), 0.1, 0.002);
}

}  // namespace

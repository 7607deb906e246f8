// The pace of the passes on a scripted clock: a pass is 1 µs of a running deadline, asleep when
// ahead, caught up after a slow pass, started afresh after a wait for a key or a long gap; and
// the window's events and frames that ServiceEvents fits between the passes.
#include "screen/Pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "screen/Screen.h"
#include "support/ScriptedBackend.h"

namespace {

using namespace std::chrono_literals;

// The scripted backend with a cost: every reading of the clock moves it on by `cost`, and the
// reading after `stall` is set finds the logic held up that long, once (a slow frame).
struct CostlyBackend : testing_support::ScriptedBackend {
  std::chrono::nanoseconds cost{0};
  std::chrono::nanoseconds stall{0};
  std::vector<std::chrono::nanoseconds> sleeps;  // how far ahead each sleep began
  int pumps = 0;

  screen::TimePoint Now() override {
    clock += cost + stall;
    stall = 0ns;
    return clock;
  }
  void SleepUntil(screen::TimePoint when) override {
    sleeps.push_back(when - clock);
    ScriptedBackend::SleepUntil(when);
  }
  screen::EventResult PumpEvents(screen::Inbox& keys) override {
    ++pumps;
    return ScriptedBackend::PumpEvents(keys);
  }
};

// One pass kept by the pace alone, as ServiceEvents keeps it.
void Pass(screen::Pace& pace, screen::Backend& backend) {
  if (!pace.QuietPass()) pace.Keep(backend.Now());
}

// What `passes` passes take on the scripted clock.
template <typename OnePass>
std::chrono::nanoseconds Passes(CostlyBackend& backend, int passes, OnePass pass) {
  const screen::TimePoint start = backend.clock;
  for (int i = 0; i < passes; ++i) pass();
  return backend.clock - start;
}

struct Costs {
  std::chrono::nanoseconds cost, stall;
};
// Free readings; readings that cost most of a pass's length; a frame that holds the logic up
// 40 ms.
constexpr Costs kReadingCosts[] = {{0ns, 0ns}, {300ns, 0ns}, {50ns, 40ms}};

TEST(PaceTest, APauseLastsItsPassesWhateverAReadingCosts) {
  for (const Costs c : kReadingCosts) {
    CostlyBackend backend;
    screen::Pace pace(backend, {});
    Pass(pace, backend);  // starts the chain
    backend.cost = c.cost;
    backend.stall = c.stall;
    const auto took = Passes(backend, 300000, [&] { Pass(pace, backend); });
    EXPECT_GE(took, 299ms) << c.cost.count() << " ns a reading, " << c.stall.count() << " ns stall";
    EXPECT_LE(took, 301ms) << c.cost.count() << " ns a reading, " << c.stall.count() << " ns stall";
    // The last millisecond may still lie ahead: the steps after the pause use it up. Asleep in
    // steps of about a millisecond, never for less.
    ASSERT_FALSE(backend.sleeps.empty());
    for (const auto ahead : backend.sleeps) EXPECT_GE(ahead, 1ms);
    EXPECT_LE(backend.sleeps.size(), 301u);
  }
}

TEST(PaceTest, ThroughAPauseTheWindowIsAskedForEventsAboutOnceAMillisecond) {
  for (const Costs c : kReadingCosts) {
    CostlyBackend backend;
    screen::Screen scr(backend);
    scr.ServiceEvents();
    backend.cost = c.cost;
    backend.stall = c.stall;
    const auto took = Passes(backend, 300000, [&] { scr.ServiceEvents(); });
    EXPECT_GE(took, 299ms) << c.cost.count() << " ns a reading, " << c.stall.count() << " ns stall";
    EXPECT_LE(took, 301ms) << c.cost.count() << " ns a reading, " << c.stall.count() << " ns stall";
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
  template <typename OnePass>
  void Passes(int passes, OnePass pass) {
    for (int i = 0; i < passes; ++i) {
      clock += cost;
      pass();
    }
  }
};

constexpr std::chrono::nanoseconds kPassCosts[] = {0ns, 300ns, 900ns};

TEST(PaceTest, PassesBetweenReadingsOfTheClockKeepThePace) {
  for (const auto cost : kPassCosts) {
    RunningClock backend;
    screen::Pace pace(backend, {});
    Pass(pace, backend);
    backend.cost = cost;
    const screen::TimePoint start = backend.clock;
    const int readings = backend.readings;
    backend.Passes(300000, [&] { Pass(pace, backend); });
    const auto took = backend.clock - start;
    EXPECT_GE(took, 299ms) << cost.count() << " ns a pass";
    EXPECT_LE(took, 301ms) << cost.count() << " ns a pass";
    // Every sleep is taken on a fresh reading, and the clock is read for at most one pass in
    // a hundred.
    for (const auto ahead : backend.sleeps) EXPECT_GE(ahead, 1ms) << cost.count() << " ns a pass";
    EXPECT_LE(backend.readings - readings, 300000 / 100) << cost.count() << " ns a pass";
  }
}

TEST(PaceTest, BetweenReadingsTheTimeIsTheLastReading) {
  RunningClock backend;
  screen::Pace pace(backend, {});
  Pass(pace, backend);
  const screen::TimePoint read_at = backend.clock;
  backend.clock += 5us;
  EXPECT_EQ(pace.Now(), read_at);  // passes still go on from the reading
  const int readings = backend.readings;
  pace.ReadNext();
  EXPECT_EQ(pace.Now(), backend.clock);
  EXPECT_EQ(backend.readings, readings + 1);
}

TEST(PaceTest, TheChainStartsAfreshAfterALongGapAndAfterAWait) {
  CostlyBackend backend;
  screen::Pace pace(backend, {});
  Pass(pace, backend);
  const auto seconds = [](std::chrono::nanoseconds span) {
    return std::chrono::duration<double>(span).count();
  };
  // Held up for longer than a quarter of a second: the pause does not rush to make up for it.
  backend.stall = 2s;
  EXPECT_NEAR(seconds(Passes(backend, 100000, [&] { Pass(pace, backend); })), 2.1, 0.002);

  // A minute spent waiting gives the next pause no head start.
  backend.clock += 60s;
  pace.ReadNext();
  pace.Restart();
  EXPECT_NEAR(seconds(Passes(backend, 100000, [&] { Pass(pace, backend); })), 0.1, 0.002);
}

TEST(PaceTest, ThePaceStartsAfreshAfterThePlayerTookTheirTimeToType) {
  CostlyBackend backend;
  screen::Screen scr(backend);
  scr.ServiceEvents();
  backend.on_wait = [&backend] { backend.clock += 60s; };
  backend.Type("x");
  scr.WaitKey();
  EXPECT_NEAR(
      std::chrono::duration<double>(Passes(backend, 100000, [&] { scr.ServiceEvents(); })).count(),
      0.1, 0.002);
}

TEST(PaceTest, PassesBetweenReadingsOfTheClockKeepTheEventsAndTheFrames) {
  for (const auto cost : kPassCosts) {
    RunningClock backend;
    screen::Screen scr(backend);
    scr.ServiceEvents();
    backend.cost = cost;
    const auto passes = [&](int n) { backend.Passes(n, [&] { scr.ServiceEvents(); }); };
    passes(300000);
    EXPECT_GE(backend.pumps, 150) << cost.count() << " ns a pass";

    // A change long after the last frame is shown once a reading finds nothing changed since
    // the reading before (the logic pauses): two readings after it at the latest. The next a
    // frame after it, late by no more than a sleep or the passes between two readings.
    const auto between_readings = std::max<std::chrono::nanoseconds>(
        screen::kSleepAhead, screen::kPassesPerClockReading * cost);
    const auto next_frame = [&] {
      scr.FillBox(0, 0, 10, 10, backend.presents);
      const int presents = backend.presents;
      const screen::TimePoint changed = backend.clock;
      while (backend.presents == presents) passes(1);
      return changed;
    };
    const screen::TimePoint changed = next_frame();
    EXPECT_LE(backend.last_present - changed, 2 * between_readings + cost)
        << cost.count() << " ns a pass";
    const screen::TimePoint shown = backend.last_present;
    next_frame();
    const auto since = backend.last_present - shown;
    EXPECT_GE(since, screen::kFrameInterval) << cost.count() << " ns a pass";
    EXPECT_LE(since, screen::kFrameInterval + between_readings) << cost.count() << " ns a pass";
  }
}

}  // namespace

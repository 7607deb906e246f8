// The pace of the logic's passes: a running deadline that each pass adds its length to, kept on
// as few readings of the clock as it can.
#pragma once

#include "screen/Backend.h"
#include "screen/Timing.h"

namespace screen {

// Each pass adds Timing::pass to a running deadline: passes that come early wait (asleep once
// they are Timing::sleep_ahead or more ahead), passes after a slow one catch up, and a pass
// more than Timing::long_gap behind starts the chain afresh.
//
// The clock is read at most Timing::passes_per_reading passes apart (at every pass when
// Timing::poll is zero, since each then asks for events), and afresh for every sleep. Between
// readings a pass takes the last one for the time: it only adds itself to the deadline, since
// nothing falls due on a clock that stands still but the sleep that the passes' own work brings
// on, and that pass reads the clock.
class Pace {
 public:
  // The backend's clock and sleep are used; `timing` gives the lengths.
  Pace(Backend& backend, const Timing& timing) : backend_(backend), timing_(timing) {}

  // A pass that may go on from the last reading: adds itself to the deadline and returns true.
  // False when this pass is to read the clock and be kept by Keep.
  bool QuietPass() {
    if (quiet_passes_ <= 0) return false;
    --quiet_passes_;
    deadline_ += timing_.pass;
    return true;
  }
  // A pass on the fresh reading `now`: adds itself to the deadline, sleeps when that lies a
  // sleep ahead, and plans how many of the next passes may go on from this reading.
  void Keep(TimePoint now);
  // The time for a read between passes: the last reading while passes go on from it, a fresh
  // one otherwise.
  TimePoint Now() { return quiet_passes_ > 0 ? last_reading_ : backend_.Now(); }
  // The next pass reads the clock, however long what comes first takes (a wait for a key).
  void ReadNext() { quiet_passes_ = 0; }
  // The time spent waiting for the player is no pause's debt: the next pass starts a new chain.
  void Restart() { fresh_ = true; }

 private:
  // How many of the next passes may go on from the reading `now` without one of their own.
  void PlanQuietPasses(TimePoint now);

  Backend& backend_;
  const Timing timing_;
  TimePoint deadline_{};      // where the passes so far should have brought the clock
  TimePoint last_reading_{};  // the clock as the last pass with a reading found it
  int quiet_passes_ = 0;      // passes still to go on from last_reading_
  bool fresh_ = true;         // the next pass starts a new chain (at first, and after a wait)
};

}  // namespace screen

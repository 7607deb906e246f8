// The pace of the logic's passes on a running deadline.
#include "screen/Pace.h"

#include <algorithm>

namespace screen {

void Pace::Keep(TimePoint now) {
  if (timing_.pass.count() <= 0) return PlanQuietPasses(now);
  if (fresh_ || now - deadline_ > timing_.long_gap) deadline_ = now;
  fresh_ = false;
  deadline_ += timing_.pass;
  // Passes are far shorter than their length: most of a pause is spent asleep, asked for in
  // steps of about a millisecond (the backend may sleep longer), and the window is asked for
  // events after each.
  if (deadline_ - now >= timing_.sleep_ahead) {
    backend_.SleepUntil(deadline_);
    quiet_passes_ = 0;  // the sleep may have lasted longer than asked: the next pass reads
    return;
  }
  PlanQuietPasses(now);
}

void Pace::PlanQuietPasses(TimePoint now) {
  last_reading_ = now;
  // A pass that would ask for events on this reading reads the clock itself.
  long long quiet = timing_.poll.count() > 0 ? timing_.passes_per_reading - 1 : 0;
  if (timing_.pass.count() > 0) {
    // The pass that brings the deadline a sleep ahead of this reading reads the clock.
    const auto to_sleep = timing_.sleep_ahead - (deadline_ - now);
    const long long passes = (to_sleep.count() + timing_.pass.count() - 1) / timing_.pass.count();
    quiet = std::min(quiet, passes - 1);
  }
  quiet_passes_ = static_cast<int>(std::max(quiet, 0LL));
}

}  // namespace screen

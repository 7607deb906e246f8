// What the desktop program asks of a POSIX system beside SDL.
#include <time.h>

#include <cerrno>
#include <chrono>

#include "screen/sdl/System.h"

namespace screen {

void SleepUntilTime(TimePoint when) {
  // steady_clock is CLOCK_MONOTONIC: an absolute sleep on it neither drifts nor restarts.
  const auto since_epoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  timespec until{};
  until.tv_sec = static_cast<time_t>(seconds.count());
  until.tv_nsec = static_cast<long>((since_epoch - seconds).count());
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace screen

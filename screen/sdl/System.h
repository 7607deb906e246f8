// What the desktop program asks of the system beside SDL: each system's own part in a file of
// its own.
#pragma once

#include "screen/Backend.h"

namespace screen {

// Sleeps until `when` on the steady clock without using the processor, however often the
// process is interrupted.
void SleepUntilTime(TimePoint when);

}  // namespace screen

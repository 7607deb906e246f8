// Whether the desktop's screen reader is on, as the session bus's accessibility status says.
#pragma once

#include <chrono>

namespace screen {

// Asks the accessibility bus's service on the session bus (org.a11y.Bus at /org/a11y/bus) for
// its org.a11y.Status property ScreenReaderEnabled, as toolkits read it, and waits at most
// `timeout` for the answer (connecting to the bus has libdbus's own timeouts). False when there
// is no session bus, no libdbus, no such service running (it is not started for the asking) or
// no answer. Blocks: call it off the logic's thread. libdbus is loaded at run time, so the
// program does not depend on it.
bool ScreenReaderEnabled(std::chrono::milliseconds timeout);

}  // namespace screen

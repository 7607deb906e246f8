// Whether the desktop's screen reader is on, as the session bus's accessibility status says.
#pragma once

#include <chrono>
#include <functional>

namespace screen {

// Follows the accessibility bus's service on the session bus (org.a11y.Bus at /org/a11y/bus):
// asks for its org.a11y.Status property ScreenReaderEnabled, as toolkits read it, waiting at most
// `timeout` for the answer (connecting to the bus has libdbus's own timeouts), and tells it to
// `told`; then tells each change that the service announces (PropertiesChanged), for as long as
// the bus lasts. Without an answer (no such service running: it is not started for the asking)
// the status told is false. Returns at once, telling nothing, where there is no session bus or
// no libdbus, and otherwise only when the bus goes: call it on a thread of its own, which may be
// left blocked in it at the program's end. libdbus is loaded at run time, so the program does not
// depend on it.
void FollowScreenReader(std::chrono::milliseconds timeout, const std::function<void(bool)>& told);

}  // namespace screen

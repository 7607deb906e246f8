// What the screen services need of a platform: events, presenting, a tone, a clock and a way to
// show a fault.
#pragma once

#include <chrono>
#include <string>

#include "screen/Compose.h"
#include "screen/KeyBuffer.h"

namespace screen {

// A moment on the backend's monotonic clock.
using TimePoint = std::chrono::steady_clock::time_point;

// What a batch of window events asks of the screen services.
struct EventResult {
  bool quit = false;     // the window was closed or the process was told to stop
  bool repaint = false;  // the window lost its contents (expose, resize) and must be shown again
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Handles every pending event without blocking; typed keys go to `keys`.
  virtual EventResult PumpEvents(KeyBuffer& keys) = 0;
  // Blocks until at least one event arrives, then handles all pending ones as PumpEvents does.
  virtual EventResult WaitEvents(KeyBuffer& keys) = 0;
  // Shows `picture` in the window.
  virtual void Present(const Picture& picture) = 0;
  // Queues one bell without blocking.
  virtual void PlayTone() = 0;

  // The time now. Never goes back; how fine it is depends on the platform.
  virtual TimePoint Now() = 0;
  // Returns no earlier than `when` (at once when it has passed), using no processor meanwhile.
  // The screen services ask for at most a few milliseconds at a time, and pump events after it.
  virtual void SleepUntil(TimePoint when) = 0;

  // Shows the message of an unrecoverable fault to the player and returns once they have
  // closed it; the program then ends. The message has already been written to stderr.
  virtual void ShowFault(const std::string& message) { static_cast<void>(message); }
};

}  // namespace screen

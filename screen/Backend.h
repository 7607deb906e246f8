// What the screen services need of a window system: events, presenting and a tone.
#pragma once

#include "screen/Compose.h"
#include "screen/KeyBuffer.h"

namespace screen {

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
};

}  // namespace screen

// What the screen services need of a platform: events, presenting, a tone, a clock, the
// picture's words and a way to show a fault.
#pragma once

#include <chrono>
#include <string>

#include "screen/Compose.h"
#include "screen/Input.h"

namespace screen {

// What a batch of window events asks of the screen services.
struct EventResult {
  bool quit = false;     // the window was closed or the process was told to stop
  bool repaint = false;  // the window lost its contents (expose, resize) and must be shown again
};

// The picture in words, for a backend that offers them to assistive technology.
class WordsSink {
 public:
  virtual ~WordsSink() = default;

  // The text plane's rows (RowsText), with a frame, whenever they changed.
  virtual void PresentRows(const std::string& rows) = 0;
  // The program's description of the picture (Screen::SetDescription), with a frame, whenever it
  // changed.
  virtual void PresentDescription(const std::string& description) = 0;
  // News to tell the player, as lines: what the logic printed since the last news (News), then
  // the description when it changed since then. Told as the logic waits for a key, and once it
  // is Timing::news old where no wait comes (a replay's moves); never empty.
  virtual void Announce(const std::string& news) = 0;
  // What the program says of itself as the first read begins (Screen::SetOpening), as lines:
  // told as news is, and no news itself.
  virtual void Open(const std::string& opening) { Announce(opening); }
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Handles every pending event without blocking; typed keys and requests go to `inbox`.
  virtual EventResult PumpEvents(Inbox& inbox) = 0;
  // Blocks until at least one event arrives or `until` has come, whichever is first, then
  // handles all pending events as PumpEvents does. TimePoint::max() waits for an event alone,
  // using nothing meanwhile.
  virtual EventResult WaitEvents(Inbox& inbox, TimePoint until) = 0;
  // Shows `picture` in the window. It differs from the picture presented before only in the
  // rows `changed` (all of them the first time): a backend may take just those.
  virtual void Present(const Picture& picture, Rows changed) = 0;
  // The layout of the pixels that Present takes; asked once, as the screen services start.
  virtual PixelFormat PictureFormat() const { return PixelFormat::kArgbWords; }
  // Queues one bell without blocking.
  virtual void PlayTone() = 0;

  // The time now. Never goes back; how fine it is depends on the platform.
  virtual TimePoint Now() = 0;
  // Returns no earlier than `when` (at once when it has passed), using no processor meanwhile.
  // The screen services ask for at most a few milliseconds at a time, and pump events after it.
  // A backend may return later, to wake less often: the passes catch up on their deadline.
  virtual void SleepUntil(TimePoint when) = 0;

  // Shows the pointer over the picture in this shape from now on.
  virtual void SetPointerShape(PointerShape shape) { static_cast<void>(shape); }

  // Where the picture's words go, for a backend that offers them (a page to its screen reader);
  // nullptr for one that takes none. Asked once, as the screen services start: without a sink
  // they keep no words. The sink lives as long as the backend.
  virtual WordsSink* Words() { return nullptr; }

  // Shows the message of an unrecoverable fault to the player and returns once they have
  // closed it; the program then ends. The message has already been written to stderr.
  virtual void ShowFault(const std::string& message) { static_cast<void>(message); }
};

}  // namespace screen

// When the screen services show the planes: the changes not yet shown, the window's own need of
// the picture, and the frame and poll intervals between.
#pragma once

#include "screen/Backend.h"
#include "screen/Compose.h"
#include "screen/Timing.h"

namespace screen {

// A change is shown once, when the logic has done it: at the wait for a key that follows, once a
// reading of the clock finds nothing changed since the reading before (the logic pauses), or once
// the change has waited a frame (the logic is still drawing, and shows its progress at the frame
// rate). The window's own need of the picture waits only for the frame interval; the first frame
// is due at once.
class Frames {
 public:
  explicit Frames(const Timing& timing) : timing_(timing) {}

  // The planes changed within `rows`.
  void Changed(Rows rows) {
    planes_changed_ = true;
    changed_since_reading_ = true;
    changed_rows_ = changed_rows_.With(rows);
  }
  // The window needs the picture again.
  void NeedRepaint() { repaint_ = true; }
  // Whether the picture is to be handed on again: the planes changed, or the window asks.
  bool Pending() const { return planes_changed_ || repaint_; }

  // Whether the reading `now` shows the planes.
  bool Due(TimePoint now);
  // A reading's pass is over: what changes from here changed since it.
  void Read() { changed_since_reading_ = false; }

  // What the frame presented now composes and hands on as changed.
  struct Frame {
    bool compose = false;    // the planes changed: `rows` of them are composed again
    Rows rows = kNoRows;     // the rows drawn on since the last frame
    Rows changed = kNoRows;  // what the backend is told changed
  };
  // Begins the frame presented at `now`: what it composes and hands on; the planes count as
  // shown from here.
  Frame Present(TimePoint now);

  // Whether the window's events are due at `now`, a poll interval after the last ask; asking
  // counts as done then.
  bool PollDue(TimePoint now) {
    if (now - last_poll_ < timing_.poll) return false;
    last_poll_ = now;
    return true;
  }
  // The window's events were taken at `now` (a wait for them ended).
  void Polled(TimePoint now) { last_poll_ = now; }

 private:
  const Timing timing_;
  bool planes_changed_ = true;    // the picture does not yet show the planes
  Rows changed_rows_ = kAllRows;  // where it may differ from them
  bool repaint_ = false;          // the window needs the picture again
  TimePoint last_poll_{};
  TimePoint last_present_{};
  bool changed_since_reading_ = false;  // the planes changed since the pace's last reading
  bool change_dated_ = false;           // a reading has found the change not yet shown
  TimePoint change_found_{};            // the reading that found it
  bool presented_ = false;              // the first frame is due at once
};

}  // namespace screen

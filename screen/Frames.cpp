// When the screen services show the planes.
#include "screen/Frames.h"

namespace screen {

bool Frames::Due(TimePoint now) {
  if (!Pending()) return false;
  if (planes_changed_ && !change_dated_) {
    change_dated_ = true;
    change_found_ = now;
  }
  if (!presented_) return true;
  if (now - last_present_ < timing_.frame) return false;
  // The window's own need does not wait for the logic.
  if (repaint_ || !changed_since_reading_) return true;
  return now - change_found_ >= timing_.frame;
}

Frames::Frame Frames::Present(TimePoint now) {
  // Only the rows drawn on since the last frame are composed again and handed on as changed.
  Frame frame{.changed = repaint_ ? kAllRows : kNoRows};
  if (planes_changed_) {
    frame.compose = true;
    frame.rows = changed_rows_;
    frame.changed = frame.changed.With(changed_rows_);
    planes_changed_ = false;
    changed_rows_ = kNoRows;
    change_dated_ = false;
  }
  repaint_ = false;
  last_present_ = now;
  presented_ = true;
  return frame;
}

}  // namespace screen

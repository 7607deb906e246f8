// The page's canvas, keys, bell and clock under the screen services, through the page's script.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/Backend.h"

namespace screen {

// A button of the page's keypad: the key it types, and its label.
struct KeypadButton {
  char32_t key;  // a character, or a function key's code (FunctionKeyCode)
  std::string_view label;
};

// One per page. The page's script (page.js) owns the canvas, the typed keys, the sound and
// the fault dialog; this side hands it pictures and bells and takes its keys. Waiting (for a
// key, or for a pause to pass) gives the page back to the browser through Asyncify.
class WebBackend : public Backend {
 public:
  // Tells the page the program's name (its title), the buttons of its keypad in their order,
  // how many keys the key buffer holds (the page keeps no more), the bell's samples and the
  // fault message to show when the program dies without unwinding.
  WebBackend(const std::string& program, std::span<const KeypadButton> keypad);

  EventResult PumpEvents(Inbox& inbox) override;
  // Suspends the program until the page has an input, or until `until`: without one no timer
  // runs meanwhile.
  EventResult WaitEvents(Inbox& inbox, TimePoint until) override;
  void Present(const Picture& picture) override;
  void PlayTone() override;
  // The canvas's cursor: the browser's pointing hand, or its own.
  void SetPointerShape(PointerShape shape) override;
  // performance.now(). Chromium rounds it to a tenth of a millisecond and takes about 0.3 µs
  // to read it, far longer than a pass of a counted pause: a pause that read it at every pass
  // would spend most of its time there, for the same value again and again. So it is read
  // once in kReadsPerClockRead calls, and afresh after every wait and every frame; the calls
  // between give the last reading.
  TimePoint Now() override;
  // Gives the page to the browser until its next animation frame, then waits out what is left
  // of `when`. The screen services ask for about a millisecond at a time, and a frame lasts
  // longer: they catch up on their running deadline after it, so the pace stays exact while
  // the page paints and takes keys once a frame, and the program sleeps between frames.
  void SleepUntil(TimePoint when) override;
  // A modal dialog on the page; returns at once, and the program ends.
  void ShowFault(const std::string& message) override;

 private:
  static constexpr int kReadsPerClockRead = 32;

  TimePoint ReadClock();

  std::vector<std::int16_t> bell_;
  TimePoint last_reading_{};
  int reads_left_ = 0;  // calls of Now() that may still give last_reading_
};

}  // namespace screen

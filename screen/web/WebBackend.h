// The page's canvas, keys, bell and clock under the screen services, through the page's script.
#pragma once

#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "screen/Backend.h"
#include "screen/ScreenTexts.h"

namespace screen {

// One per page. The page's script (page.js) owns the canvas, the typed keys, the sound and
// the fault dialog; this side hands it pictures and bells and takes its keys. Waiting (for a
// key, or for a pause to pass) gives the page back to the browser through Asyncify.
class WebBackend : public Backend {
 public:
  // Tells the page the program's name (its title), the buttons of its keypad in their order,
  // how many keys the key buffer holds (the page keeps no more), the bell's samples and the
  // fault message in `texts` to show when the program dies without unwinding.
  WebBackend(const std::string& program, const ScreenTexts& texts,
             std::span<const KeypadButton> keypad);

  EventResult PumpEvents(Inbox& inbox) override;
  // Suspends the program until the page has an input, or until `until`: without one no timer
  // runs meanwhile.
  EventResult WaitEvents(Inbox& inbox, TimePoint until) override;
  // The page views the picture where it lies in the program's memory, in the canvas's order,
  // and puts the changed rows on the canvas.
  void Present(const Picture& picture, Rows changed) override;
  PixelFormat PictureFormat() const override { return PixelFormat::kRgbaBytes; }
  void PlayTone() override;
  // The canvas's cursor: the browser's pointing hand, or its own.
  void SetPointerShape(PointerShape shape) override;
  // The page mirrors the rows and the description in its document, and tells the news in a
  // live region, for a screen reader.
  WordsSink* Words() override { return &words_; }
  // performance.now(): Chromium rounds it to a tenth of a millisecond.
  TimePoint Now() override;
  // Gives the page to the browser on a timer of kSleepStep, or until `when` if that is later.
  // The screen services ask for about a millisecond at a time: they catch up on their running
  // deadline after the longer sleep, so the pace stays exact while the page paints and takes
  // keys between sleeps. A timer, not an animation frame: waiting for frames would have the
  // browser render the page at every one of them.
  void SleepUntil(TimePoint when) override;
  // A modal dialog on the page; returns at once, and the program ends.
  void ShowFault(const std::string& message) override;

 private:
  // A wake-up of the page costs the browser a good part of a millisecond, as much as the
  // passes of twenty.
  static constexpr std::chrono::milliseconds kSleepStep{32};

  class PageWords : public WordsSink {
   public:
    void PresentRows(const std::string& rows) override;
    void PresentDescription(const std::string& description) override;
    void Announce(const std::string& news) override;
  };

  std::vector<std::int16_t> bell_;
  PageWords words_;
  TimePoint last_reading_{};
};

}  // namespace screen

// The game's bell on SDL2's sound device, which sleeps between bells.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/Backend.h"

namespace screen {

class Bell {
 public:
  // Opens the sound device when SDL's audio is up; without one the bell is silent.
  Bell();
  ~Bell();
  Bell(const Bell&) = delete;
  Bell& operator=(const Bell&) = delete;

  // Queues one bell after those still sounding; a queue already full drops it.
  void Ring();
  // Whether bells queued may still sound: the device is awake until QuietenWhenPlayed.
  bool Sounding() const { return device_ != 0 && !quiet_; }
  // When the bells queued so far will have been played.
  TimePoint End() const { return end_; }
  // Stops the sound device's thread once the bells queued have been played: SDL2 feeds a
  // device silence even while it is paused, which wakes the process ~90 times a second.
  void QuietenWhenPlayed();

 private:
  std::uint32_t device_ = 0;  // 0: no sound device, the bell is silent
  std::vector<std::int16_t> samples_;
  bool quiet_ = false;  // the device is locked: its thread sleeps until the next bell
  TimePoint end_{};
};

}  // namespace screen

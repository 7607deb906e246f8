// The web backend: each call goes to one function of the page's script (library_web.js).
#include "screen/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>

#include "screen/Fault.h"
#include "screen/Planes.h"
#include "screen/Tone.h"

extern "C" {
// library_web.js: the page's side of each call.
void hanoi_web_start(const char* program, int width, int height, const std::uint32_t* keypad_keys,
                     const char* const* keypad_labels, int keypad_size, int key_capacity,
                     const std::int16_t* bell, int bell_samples, int sample_rate, int max_queued_ms,
                     const char* fault_head, const char* fault_tail);
void hanoi_web_present(const std::uint32_t* argb);
int hanoi_web_next_key();     // the oldest typed character not yet taken, -1 when there is none
void hanoi_web_wait_key();    // suspends until a key is typed (an Asyncify import)
void hanoi_web_wait_frame();  // suspends until the page's next animation frame (an Asyncify import)
void hanoi_web_play_tone();
void hanoi_web_show_fault(const char* message);
}

namespace screen {

WebBackend::WebBackend(const std::string& program, std::span<const KeypadButton> keypad)
    : bell_(MakeBell()) {
  // The keypad as C data for the page, which copies it at once.
  std::vector<std::uint32_t> keys;
  std::vector<std::string> labels;
  for (const KeypadButton& button : keypad) {
    keys.push_back(button.key);
    labels.emplace_back(button.label);
  }
  std::vector<const char*> label_texts;
  for (const std::string& label : labels) label_texts.push_back(label.c_str());
  // When the program dies without unwinding (a trap, an abort), only the page's script is
  // left to report it: it puts the line between these.
  const FaultMessageParts fault = SplitFaultMessage(program);
  hanoi_web_start(program.c_str(), kPlaneWidth, kPlaneHeight, keys.data(), label_texts.data(),
                  static_cast<int>(keys.size()), static_cast<int>(KeyBuffer::kCapacity),
                  bell_.data(), static_cast<int>(bell_.size()), kToneSampleRate,
                  kMaxQueuedToneMilliseconds, fault.head.c_str(), fault.tail.c_str());
}

EventResult WebBackend::PumpEvents(KeyBuffer& keys) {
  // The page keeps at most as many keys as the buffer holds; a full buffer drops the rest.
  for (int key = hanoi_web_next_key(); key >= 0; key = hanoi_web_next_key()) {
    keys.Push(NormaliseTypedCharacter(static_cast<char32_t>(key)));
  }
  return {};
}

EventResult WebBackend::WaitEvents(KeyBuffer& keys) {
  hanoi_web_wait_key();
  reads_left_ = 0;
  return PumpEvents(keys);
}

void WebBackend::Present(const Picture& picture) {
  hanoi_web_present(picture.data());
  reads_left_ = 0;
}

void WebBackend::PlayTone() { hanoi_web_play_tone(); }

TimePoint WebBackend::ReadClock() {
  const std::chrono::duration<double, std::milli> since_origin(emscripten_get_now());
  // performance.now() never goes back, and a reading never precedes the one before it.
  last_reading_ = std::max(
      last_reading_, TimePoint(std::chrono::duration_cast<TimePoint::duration>(since_origin)));
  reads_left_ = kReadsPerClockRead - 1;
  return last_reading_;
}

TimePoint WebBackend::Now() {
  if (reads_left_ <= 0) return ReadClock();
  --reads_left_;
  return last_reading_;
}

void WebBackend::SleepUntil(TimePoint when) {
  if (ReadClock() >= when) return;
  hanoi_web_wait_frame();
  // A frame that came sooner than `when` leaves a fraction of a millisecond.
  while (ReadClock() < when) {
  }
}

void WebBackend::ShowFault(const std::string& message) { hanoi_web_show_fault(message.c_str()); }

}  // namespace screen

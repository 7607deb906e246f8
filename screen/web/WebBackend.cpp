// The web backend: each call goes to one function of the page's script (library_web.js).
#include "screen/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

#include "screen/Fault.h"
#include "screen/Planes.h"
#include "screen/Tone.h"

extern "C" {
// library_web.js: the page's side of each call.
// The keypad's inputs are pairs of kind and value, as hanoi_web_next_input gives them.
// `numbers`: the page's numbers (PageNumbers).
void hanoi_web_start(const char* program, int width, int height, const char* numbers,
                     const int* keypad_inputs, const char* const* keypad_labels, int keypad_size,
                     int key_capacity, const std::int16_t* bell, int bell_samples, int sample_rate,
                     int max_queued_ms, const char* fault_head, const char* fault_tail);
void hanoi_web_present(const void* rgba, int top, int bottom);
// The oldest input not yet taken: its kind (kTypedInput, ...) with its values in values[0..2],
// or -1 when there is none.
int hanoi_web_next_input(int* values);
// Suspends until an input comes, or for at most `milliseconds` when it is not negative (an
// Asyncify import).
void hanoi_web_wait_input(double milliseconds);
void hanoi_web_sleep(double milliseconds);  // suspends on a timer (an Asyncify import)
void hanoi_web_play_tone();
void hanoi_web_set_pointer_shape(int shape);  // kArrowShape or kHandShape
// The picture's words: its text plane's rows, its description, and news (lines between '\n').
void hanoi_web_rows(const char* rows);
void hanoi_web_description(const char* description);
void hanoi_web_announce(const char* news);
void hanoi_web_show_fault(const char* message);
}

namespace screen {
namespace {

// The kinds of input the page hands over, and their values.
constexpr int kTypedInput = 0;     // a character: its code
constexpr int kFunctionInput = 1;  // a function key: its number
constexpr int kPressInput = 2;     // the pointer pressed: button, x, y
constexpr int kMoveInput = 3;      // the pointer moved: -, x, y
constexpr int kReleaseInput = 4;   // the pointer's button let go: button, x, y

// The pointer's shapes.
constexpr int kArrowShape = 0;
constexpr int kHandShape = 1;

// The function keys the page asks the program for, by their numbers, parted by commas: the
// program's of the table. The window's own are the browser's on the page.
std::string ProgramKeys() {
  std::string numbers;
  for (const FunctionKey& key : kFunctionKeys) {
    if (key.use != FunctionKeyUse::kProgram) continue;
    if (!numbers.empty()) numbers += ",";
    numbers += std::to_string(key.number);
  }
  return numbers;
}

// The numbers the page hands its inputs over in and sets the pointer's shape by, by their
// names in the page's script, as a JSON object.
std::string PageNumbers() {
  const auto field = [](std::string_view name, int value) {
    return "\"" + std::string(name) + "\":" + std::to_string(value);
  };
  return "{\"inputs\":{" + field("typed", kTypedInput) + "," + field("function", kFunctionInput) +
         "," + field("press", kPressInput) + "," + field("move", kMoveInput) + "," +
         field("release", kReleaseInput) + "},\"buttons\":{" + field("primary", kPrimaryButton) +
         "," + field("secondary", kSecondaryButton) + "},\"shapes\":{" +
         field("arrow", kArrowShape) + "," + field("hand", kHandShape) + "},\"programKeys\":[" +
         ProgramKeys() + "]}";
}

}  // namespace

WebBackend::WebBackend(const std::string& program, const ScreenTexts& texts,
                       std::span<const KeypadButton> keypad)
    : bell_(MakeBell()) {
  // The keypad as C data for the page, which copies it at once: what each button hands over.
  std::vector<int> inputs;
  std::vector<std::string> labels;
  for (const KeypadButton& button : keypad) {
    const bool function_key = button.key >= kFunctionKeyCodes;
    inputs.push_back(function_key ? kFunctionInput : kTypedInput);
    inputs.push_back(static_cast<int>(function_key ? button.key - kFunctionKeyCodes : button.key));
    labels.emplace_back(button.label);
  }
  std::vector<const char*> label_texts;
  for (const std::string& label : labels) label_texts.push_back(label.c_str());
  // When the program dies without unwinding (a trap, an abort), only the page's script is
  // left to report it: it puts the line between these.
  const FaultMessageParts fault = SplitFaultMessage(texts, program);
  hanoi_web_start(program.c_str(), kPlaneWidth, kPlaneHeight, PageNumbers().c_str(), inputs.data(),
                  label_texts.data(), static_cast<int>(labels.size()),
                  static_cast<int>(KeyBuffer::kCapacity), bell_.data(),
                  static_cast<int>(bell_.size()), kToneSampleRate, kMaxQueuedToneMilliseconds,
                  fault.head.c_str(), fault.tail.c_str());
}

EventResult WebBackend::PumpEvents(Inbox& inbox) {
  // The page keeps at most as many inputs as the buffer holds keys; a full buffer drops the rest.
  int values[3] = {};
  for (int kind = hanoi_web_next_input(values); kind >= 0; kind = hanoi_web_next_input(values)) {
    switch (kind) {
      case kTypedInput:
        inbox.Push(NormaliseTypedCharacter(static_cast<char32_t>(values[0])));
        break;
      case kFunctionInput:
        inbox.Ask({.kind = Request::Kind::kFunctionKey, .function_key = values[0]});
        break;
      case kPressInput:
        inbox.Ask(
            {.kind = Request::Kind::kPress, .button = values[0], .x = values[1], .y = values[2]});
        break;
      case kMoveInput:
        inbox.Ask({.kind = Request::Kind::kMove, .x = values[1], .y = values[2]});
        break;
      case kReleaseInput:
        inbox.Ask(
            {.kind = Request::Kind::kRelease, .button = values[0], .x = values[1], .y = values[2]});
        break;
      default:
        break;
    }
  }
  return {};
}

EventResult WebBackend::WaitEvents(Inbox& inbox, TimePoint until) {
  double milliseconds = -1;  // until an input comes
  if (until != TimePoint::max()) {
    milliseconds = std::max(0.0, std::chrono::duration<double, std::milli>(until - Now()).count());
  }
  hanoi_web_wait_input(milliseconds);
  return PumpEvents(inbox);
}

void WebBackend::Present(const Picture& picture, Rows changed) {
  if (!changed.Empty()) hanoi_web_present(picture.data(), changed.top, changed.bottom);
}

void WebBackend::PlayTone() { hanoi_web_play_tone(); }

void WebBackend::SetPointerShape(PointerShape shape) {
  hanoi_web_set_pointer_shape(shape == PointerShape::kHand ? kHandShape : kArrowShape);
}

void WebBackend::PageWords::PresentRows(const std::string& rows) { hanoi_web_rows(rows.c_str()); }

void WebBackend::PageWords::PresentDescription(const std::string& description) {
  hanoi_web_description(description.c_str());
}

void WebBackend::PageWords::Announce(const std::string& news) { hanoi_web_announce(news.c_str()); }

TimePoint WebBackend::Now() {
  const std::chrono::duration<double, std::milli> since_origin(emscripten_get_now());
  // performance.now() never goes back, and a reading never precedes the one before it.
  last_reading_ = std::max(
      last_reading_, TimePoint(std::chrono::duration_cast<TimePoint::duration>(since_origin)));
  return last_reading_;
}

void WebBackend::SleepUntil(TimePoint when) {
  // A timer that comes sooner than `when` is slept through as well: nothing spins.
  for (TimePoint now = Now(); now < when; now = Now()) {
    const std::chrono::duration<double, std::milli> left = when - now;
    hanoi_web_sleep(std::max(left, std::chrono::duration<double, std::milli>(kSleepStep)).count());
  }
}

void WebBackend::ShowFault(const std::string& message) { hanoi_web_show_fault(message.c_str()); }

}  // namespace screen

// Input beyond typed characters: the requests a backend passes on (function keys, the pointer),
// what a backend hands its input to, and the hook through which the program above the screen
// services answers requests with keys.
#pragma once

#include <chrono>
#include <string_view>

#include "screen/KeyBuffer.h"

namespace screen {

// A moment on the backend's monotonic clock.
using TimePoint = std::chrono::steady_clock::time_point;

// The pointer's buttons, as a press and a release name them.
inline constexpr int kPrimaryButton = 1;
inline constexpr int kSecondaryButton = 2;

// The function keys by their numbers, F1 to F12.
inline constexpr int kF1 = 1;
inline constexpr int kF2 = 2;
inline constexpr int kF12 = 12;

// What a function key does. The program's keys are asked of the input hook; the others are the
// window's own, which the program never learns of (the page leaves them to the browser).
enum class FunctionKeyUse {
  kProgram,      // asked of the input hook
  kSpeech,       // the window's speech on or off
  kSpeechAgain,  // the window's speech says its last words again
  kFullscreen,   // the window's full screen on or off
};

// Every function key that does something, and what: the one table both backends and the page
// read. The program's come first, in the order it takes them in (ProgramFunctionKey).
inline constexpr struct FunctionKey {
  int number;
  FunctionKeyUse use;
} kFunctionKeys[] = {
    {1, FunctionKeyUse::kProgram},
    {2, FunctionKeyUse::kProgram},
    {3, FunctionKeyUse::kSpeech},
    {4, FunctionKeyUse::kSpeechAgain},
    {11, FunctionKeyUse::kFullscreen},
};

// What F`number` does; kProgram for a key the table leaves out, which is asked of the input
// hook as the program's keys are (and does nothing there).
constexpr FunctionKeyUse UseOfFunctionKey(int number) {
  for (const FunctionKey& key : kFunctionKeys) {
    if (key.number == number) return key.use;
  }
  return FunctionKeyUse::kProgram;
}

// The number of the program's function key `index` (0 for its first).
constexpr int ProgramFunctionKey(int index) {
  for (const FunctionKey& key : kFunctionKeys) {
    if (key.use == FunctionKeyUse::kProgram && index-- == 0) return key.number;
  }
  return 0;
}

// A key code above the characters' range (0x10FFFF) stands for a function key: this and the
// key's number (F1 is kFunctionKeyCodes + kF1). A page's button that stands for F1 has that code.
inline constexpr char32_t kFunctionKeyCodes = 0x110000;
constexpr char32_t FunctionKeyCode(int number) {
  return kFunctionKeyCodes + static_cast<char32_t>(number);
}

// A button of a page's keypad: the key it types, and its label.
struct KeypadButton {
  char32_t key;  // a character, or a function key's code (FunctionKeyCode)
  std::string_view label;
};

// Something the player asked for that is not a typed character.
struct Request {
  enum class Kind {
    kFunctionKey,  // F1..F12 as kF1..kF12, or a page's button that stands for one
    kPress,        // the pointer's button pressed at (x, y)
    kMove,         // the pointer moved to (x, y)
    kRelease,      // the pointer's button let go at (x, y)
  };
  Kind kind = Kind::kFunctionKey;
  int function_key = 0;  // kFunctionKey: kF1..kF12
  int button = 0;        // kPress, kRelease: kPrimaryButton or kSecondaryButton
  // kPress, kMove, kRelease: a point of the picture (0..639, 0..399), or -1, -1 off the picture
  // (on the bars around it, say).
  int x = -1;
  int y = -1;
};

// What a backend hands its input to, in the order it came.
class Inbox {
 public:
  // A typed character.
  virtual void Push(char32_t key) = 0;
  virtual void Ask(const Request& request) = 0;

 protected:
  ~Inbox() = default;
};

// The program's answer to input, installed on the screen services. Every call comes on the
// logic's thread, inside the screen services' processing of events, as the keys do.
class InputHook {
 public:
  virtual ~InputHook() = default;

  // A request, at `now`; the hook may type keys into `keys` for it, and codes at or above
  // kFunctionKeyCodes that it answers as the logic takes them (OnTake).
  virtual void OnRequest(const Request& request, TimePoint now, KeyBuffer& keys) {
    static_cast<void>(request), static_cast<void>(now), static_cast<void>(keys);
  }
  // A typed character on its way to the key buffer; true keeps it out of the buffer. (A number
  // at or above kFunctionKeyCodes names no character: it is buffered as U+FFFD, as it reads.)
  virtual bool OnTypedKey(char32_t key) {
    static_cast<void>(key);
    return false;
  }
  // A code at or above kFunctionKeyCodes that the hook typed, as the logic takes it from the
  // buffer (the one moment the read it is for is sure): the key it stands for at this read, or 0
  // for none (a wait then goes on with the keys after it, or waits; a poll finds the key after it,
  // or none).
  virtual char32_t OnTake(char32_t code) {
    static_cast<void>(code);
    return 0;
  }
  // When OnTimer is due next; TimePoint::max() when it is not. A wait for a key lasts until
  // then at most.
  virtual TimePoint NextDue() const { return TimePoint::max(); }
  // Called once NextDue() has come, in whatever the logic does; the hook may type keys into
  // `keys`.
  virtual void OnTimer(TimePoint now, KeyBuffer& keys) {
    static_cast<void>(now), static_cast<void>(keys);
  }
  // Called when the logic is about to wait for a key and none is buffered: the hook may type its
  // key; if it types none, NextDue() must lie ahead, or the wait would not sleep.
  virtual void OnWait(TimePoint now, KeyBuffer& keys) {
    static_cast<void>(now), static_cast<void>(keys);
  }
  // Whether a press at this point of the picture would do something, or letting go there would
  // (a drag under way): the pointer shows it. Asked again after each press and release.
  virtual bool Pointable(int x, int y) const {
    static_cast<void>(x), static_cast<void>(y);
    return false;
  }
};

// The pointer's look over the window.
enum class PointerShape {
  kArrow,
  kHand,  // over a place where a press does something
};

}  // namespace screen

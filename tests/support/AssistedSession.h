// A whole game with the hint, the demonstration and the pointer, as the program plays it, on the
// scripted backend and its clock.
#pragma once

#include <string_view>

#include "app/Assist.h"
#include "screen/Input.h"
#include "support/Session.h"

namespace testing_support {

// A point of the picture.
struct Point {
  int x, y;
};

struct AssistedSession : Session {
  app::Assist assist{game};
  AssistedSession() { screen.SetInputHook(&assist.hook); }

  // Types `keys`, then presses F1..F12 `function_key`, `times` times, in the script.
  void TypeThenPress(std::string_view keys, int function_key, int times = 1) {
    backend.Type(keys);
    for (int i = 0; i < times; ++i) backend.PressFunctionKey(function_key);
  }
  // The pointer's `button` pressed at `at`, in the script.
  void Press(Point at, int button = screen::kPrimaryButton) {
    backend.PressPointer(button, at.x, at.y);
  }
  // The pointer's `button` let go at `at`, in the script.
  void Release(Point at, int button = screen::kPrimaryButton) {
    backend.ReleasePointer(button, at.x, at.y);
  }
  // The primary button pressed at `from` and let go at `to`, in the script.
  void Drag(Point from, Point to) {
    Press(from);
    Release(to);
  }
};

}  // namespace testing_support

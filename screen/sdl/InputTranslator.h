// The player's input on SDL2 (keys, text, the mouse, touch) as the screen services' keys and
// requests.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "screen/Backend.h"
#include "screen/sdl/Speech.h"
#include "screen/sdl/Window.h"

union SDL_Event;

namespace screen {

class InputTranslator {
 public:
  // Points are taken in `window`'s picture. The window's own function keys (kFunctionKeys)
  // toggle its full screen, or go to `speech` (Toggle, Again) when there is one and do nothing
  // otherwise.
  InputTranslator(PictureWindow& window, SpokenWords* speech) : window_(window), speech_(speech) {}

  // Tells SDL to drop the kinds of events that concern neither the game nor the window, which
  // would just wake the event wait.
  static void IgnoreUntranslatedEvents();

  // Puts what `event` means to the game into `inbox`; false when it is none of the player's
  // input (the window's own events among them, but for the pointer leaving it).
  bool Translate(const SDL_Event& event, Inbox& inbox);

 private:
  void KeyDown(const SDL_Event& event, Inbox& inbox);
  void Text(const char* text, Inbox& inbox);
  // The mouse's left or right button pressed or let go (`kind`), where the mouse is.
  void Button(const SDL_Event& event, Request::Kind kind, Inbox& inbox);
  // A touch: a press of the primary button where the finger came down, and its release where
  // the finger left the glass. One finger at a time: a second one is ignored.
  void FingerDown(const SDL_Event& event, Inbox& inbox);
  void FingerUp(const SDL_Event& event, Inbox& inbox);

  PictureWindow& window_;
  SpokenWords* speech_;
  // The finger whose touch pressed, until it leaves the glass.
  struct Finger {
    std::int64_t touch;   // SDL_TouchID
    std::int64_t finger;  // SDL_FingerID
  };
  std::optional<Finger> pressing_;
  // Keypad digits are delivered from the key press; the text SDL may send for the same
  // presses must not deliver them again. Oldest first.
  std::vector<char32_t> keypad_echoes_;
};

}  // namespace screen

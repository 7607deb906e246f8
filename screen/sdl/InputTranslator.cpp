// The player's input on SDL2 as keys and requests, the keypad's text echo left out.
#include "screen/sdl/InputTranslator.h"

#include <SDL.h>

#include <string_view>

#include "screen/Text.h"

namespace screen {
namespace {

// Keypad presses whose text has not come yet; more than this many means the keypad sends none.
constexpr std::size_t kMaxKeypadEchoes = 16;

// The keys that carry a control character, which no text event brings.
constexpr struct {
  SDL_Keycode key;
  char32_t code;
} kControlKeys[] = {
    {SDLK_RETURN, 13}, {SDLK_RETURN2, 13},  {SDLK_KP_ENTER, 13},
    {SDLK_TAB, 9},     {SDLK_BACKSPACE, 8}, {SDLK_ESCAPE, 27},
};

}  // namespace

void InputTranslator::IgnoreUntranslatedEvents() {
  // Key presses, text, the pointer's presses, moves and releases, a finger's touch and lift and
  // the window's own events concern the game; the rest would just wake the event wait. (A
  // finger's moves need not come: its lift tells where a drag ends, and no pointer shows under
  // it.)
  for (Uint32 type :
       {SDL_MOUSEWHEEL, SDL_KEYUP, SDL_TEXTEDITING, SDL_FINGERMOTION, SDL_MULTIGESTURE}) {
    SDL_EventState(type, SDL_IGNORE);
  }
}

bool InputTranslator::Translate(const SDL_Event& event, Inbox& inbox) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_LEAVE) return false;
      inbox.Ask({.kind = Request::Kind::kMove, .x = kOffPicture.x, .y = kOffPicture.y});
      return true;
    case SDL_KEYDOWN:
      KeyDown(event, inbox);
      return true;
    case SDL_TEXTINPUT:
      Text(event.text.text, inbox);
      return true;
    case SDL_MOUSEMOTION:
      // A touch comes as a finger, and SDL's mouse made of it would type its key twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      {
        const PicturePoint at = window_.PointAt(event.motion.x, event.motion.y);
        inbox.Ask({.kind = Request::Kind::kMove, .x = at.x, .y = at.y});
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
      Button(event, Request::Kind::kPress, inbox);
      return true;
    case SDL_MOUSEBUTTONUP:
      // Let go outside the window, the button still comes back to it, off the picture.
      Button(event, Request::Kind::kRelease, inbox);
      return true;
    case SDL_FINGERDOWN:
      FingerDown(event, inbox);
      return true;
    case SDL_FINGERUP:
      FingerUp(event, inbox);
      return true;
    default:
      return false;
  }
}

void InputTranslator::Button(const SDL_Event& event, Request::Kind kind, Inbox& inbox) {
  // SDL's mouse made of a touch would press and release a second time: the finger does.
  if (event.button.which == SDL_TOUCH_MOUSEID) return;
  if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) return;
  const PicturePoint at = window_.PointAt(event.button.x, event.button.y);
  inbox.Ask({.kind = kind,
             .button = event.button.button == SDL_BUTTON_LEFT ? kPrimaryButton : kSecondaryButton,
             .x = at.x,
             .y = at.y});
}

void InputTranslator::FingerDown(const SDL_Event& event, Inbox& inbox) {
  // A second finger down makes a gesture, not a press.
  if (SDL_GetNumTouchFingers(event.tfinger.touchId) > 1) return;
  pressing_ = Finger{event.tfinger.touchId, event.tfinger.fingerId};
  // The finger's place is a fraction of the window.
  const PicturePoint at = window_.PointAtFraction(event.tfinger.x, event.tfinger.y);
  inbox.Ask({.kind = Request::Kind::kPress, .button = kPrimaryButton, .x = at.x, .y = at.y});
}

void InputTranslator::FingerUp(const SDL_Event& event, Inbox& inbox) {
  if (!pressing_ || pressing_->touch != event.tfinger.touchId ||
      pressing_->finger != event.tfinger.fingerId) {
    return;
  }
  pressing_.reset();
  const PicturePoint at = window_.PointAtFraction(event.tfinger.x, event.tfinger.y);
  inbox.Ask({.kind = Request::Kind::kRelease, .button = kPrimaryButton, .x = at.x, .y = at.y});
}

void InputTranslator::KeyDown(const SDL_Event& event, Inbox& inbox) {
  const SDL_Keysym& key = event.key.keysym;
  const SDL_Scancode code = key.scancode;
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0) {
    // Digits whatever the NumLock state; with NumLock on, the text follows and is an echo.
    const char32_t digit = code == SDL_SCANCODE_KP_0 ? U'0' : U'1' + (code - SDL_SCANCODE_KP_1);
    inbox.Push(digit);
    if (keypad_echoes_.size() == kMaxKeypadEchoes) keypad_echoes_.erase(keypad_echoes_.begin());
    keypad_echoes_.push_back(digit);
    return;
  }
  // Any other key ends the wait for keypad text: what comes now belongs to the new key.
  keypad_echoes_.clear();
  for (const auto& [control_key, code] : kControlKeys) {
    if (key.sym == control_key) {
      inbox.Push(code);
      return;
    }
  }
  // Printable keys arrive as text; the others but the function keys carry no character.
  if (key.sym < SDLK_F1 || key.sym > SDLK_F12) return;
  // A held function key acts once.
  if (event.key.repeat != 0) return;
  const int number = kF1 + static_cast<int>(key.sym - SDLK_F1);
  switch (UseOfFunctionKey(number)) {
    case FunctionKeyUse::kFullscreen:
      window_.ToggleFullscreen();
      break;
    // Speech's keys are the window's, as the full screen's is: the game never learns of them.
    case FunctionKeyUse::kSpeech:
      if (speech_ != nullptr) speech_->Toggle();
      break;
    case FunctionKeyUse::kSpeechAgain:
      if (speech_ != nullptr) speech_->Again();
      break;
    case FunctionKeyUse::kProgram:
      inbox.Ask({.kind = Request::Kind::kFunctionKey, .function_key = number});
      break;
  }
}

void InputTranslator::Text(const char* text, Inbox& inbox) {
  const std::string_view typed(text);
  std::size_t pos = 0;
  while (pos < typed.size()) {
    const char32_t ch = NormaliseTypedCharacter(DecodeNext(typed, pos));
    if (!keypad_echoes_.empty()) {
      const char32_t expected = keypad_echoes_.front();
      keypad_echoes_.erase(keypad_echoes_.begin());
      if (ch == expected) continue;
      // The keypad sent no text for its presses (NumLock off): this is a new character.
      keypad_echoes_.clear();
    }
    inbox.Push(ch);
  }
}

}  // namespace screen

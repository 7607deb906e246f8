// A program that shows what the SDL backend makes of the pointer's events, for the window tests:
// after a key (the test sets the window's size first), it posts itself touches, lifts of fingers,
// and presses, releases and moves of the mouse at places of the window, and prints each request
// that reaches its hook, one a line ("press BUTTON X Y", "release BUTTON X Y", "move X Y", with
// BUTTON "primary" or "secondary"), after a line "posted", and then "end".
#include <SDL.h>

#include <cstdio>

#include "game/Texts.h"
#include "screen/sdl/StartUp.h"

namespace {

const char* ButtonName(int button) {
  if (button == screen::kPrimaryButton) return "primary";
  return button == screen::kSecondaryButton ? "secondary" : "other";
}

struct Printer : screen::InputHook {
  void OnRequest(const screen::Request& request, screen::TimePoint, screen::KeyBuffer&) override {
    if (request.kind == screen::Request::Kind::kPress) {
      std::printf("press %s %d %d\n", ButtonName(request.button), request.x, request.y);
    } else if (request.kind == screen::Request::Kind::kRelease) {
      std::printf("release %s %d %d\n", ButtonName(request.button), request.x, request.y);
    } else if (request.kind == screen::Request::Kind::kMove) {
      std::printf("move %d %d\n", request.x, request.y);
    }
  }
};

void PostButton(Uint32 which, Uint8 button, int x, int y, bool up = false) {
  SDL_Event event{};
  event.type = up ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN;
  event.button.which = which;
  event.button.button = button;
  event.button.state = up ? SDL_RELEASED : SDL_PRESSED;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

void PostMotion(Uint32 which, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void PostFinger(float x, float y, SDL_FingerID finger = 1, bool up = false) {
  SDL_Event event{};
  event.type = up ? SDL_FINGERUP : SDL_FINGERDOWN;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  SDL_PushEvent(&event);
}

}  // namespace

int main(int argc, char** argv) {
  const screen::ProgramIdentity program = {.fallback_name = "pointer_driver",
                                               .texts = game::kJapanese.screen};
  return screen::RunProgram(argc, argv, program, [](screen::Screen& screen) {
    // Aqua to every edge, as the game has it, so the tests find the picture the same way.
    screen.FillBox(0, 0, 639, 399, 11);
    Printer printer;
    screen.SetInputHook(&printer);
    screen.WaitKey();
    std::printf("posted\n");  // what came before is the real pointer's
    PostButton(SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 500, 350);  // SDL's mouse made of a touch
    PostFinger(0.5F, 0.5F);
    PostFinger(0.0F, 0.02F);
    PostButton(0, SDL_BUTTON_RIGHT, 999, 661);
    PostButton(0, SDL_BUTTON_LEFT, 10, 30);
    PostButton(0, SDL_BUTTON_MIDDLE, 500, 350);
    PostMotion(SDL_TOUCH_MOUSEID, 500, 350);
    PostMotion(0, 1, 38);
    // Releases: SDL's mouse made of a touch again, the left button, the middle one.
    PostButton(SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 500, 350, true);
    PostButton(0, SDL_BUTTON_LEFT, 500, 350, true);
    PostButton(0, SDL_BUTTON_MIDDLE, 500, 350, true);
    // A finger's drag across the picture, and the lift of a finger that never pressed.
    PostFinger(0.25F, 0.5F, 2);
    PostFinger(0.75F, 0.5F, 2, true);
    PostFinger(0.5F, 0.5F, 3, true);
    for (int pass = 0; pass < 100000; ++pass) screen.ServiceEvents();
    std::printf("end\n");
    std::fflush(stdout);
    screen.SetInputHook(nullptr);
    screen.EndProgram();
  });
}

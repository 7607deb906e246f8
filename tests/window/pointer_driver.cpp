// A program that shows what the SDL backend makes of the pointer's events, for the window tests:
// after a key (the test sets the window's size first), it posts itself touches and presses and
// moves of the mouse at places of the window, and prints each request that reaches its hook, one a
// line ("press BUTTON X Y", "move X Y"), after a line "posted", and then "end".
#include <SDL.h>

#include <cstdio>

#include "screen/sdl/StartUp.h"

namespace {

struct Printer : screen::InputHook {
  void OnRequest(const screen::Request& request, screen::TimePoint, screen::KeyBuffer&) override {
    if (request.kind == screen::Request::Kind::kPress) {
      std::printf("press %d %d %d\n", request.button, request.x, request.y);
    } else if (request.kind == screen::Request::Kind::kMove) {
      std::printf("move %d %d\n", request.x, request.y);
    }
  }
};

void PostButton(Uint32 which, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.which = which;
  event.button.button = button;
  event.button.state = SDL_PRESSED;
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

void PostFinger(float x, float y) {
  SDL_Event event{};
  event.type = SDL_FINGERDOWN;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = 1;
  event.tfinger.x = x;
  event.tfinger.y = y;
  SDL_PushEvent(&event);
}

}  // namespace

int main(int argc, char** argv) {
  const screen::ProgramIdentity program = {.fallback_name = "pointer_driver"};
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
    for (int pass = 0; pass < 100000; ++pass) screen.ServiceEvents();
    std::printf("end\n");
    std::fflush(stdout);
    screen.SetInputHook(nullptr);
    screen.EndProgram();
  });
}

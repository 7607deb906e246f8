// The program: the puzzle on the screen services in a window.
#include "game/Game.h"
#include "screen/sdl/StartUp.h"

int main(int argc, char** argv) {
  return screen::RunProgram(argc, argv, [](screen::Screen& s) {
    game::Game game(s);
    game.GameMain();
  });
}

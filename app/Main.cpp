// The desktop program: the puzzle in an SDL window.
#include "app/PlayGame.h"
#include "screen/sdl/StartUp.h"

int main(int argc, char** argv) {
  return screen::RunProgram(argc, argv, app::WindowedProgram(), app::PlayGame);
}

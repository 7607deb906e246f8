// The desktop program: the puzzle in an SDL window.
#include "app/PlayGame.h"
#include "screen/sdl/StartUp.h"

int main(int argc, char** argv) {
  screen::ProgramIdentity program = app::WindowedProgram();
  program.app_id = HANOI_APP_ID;  // the name of the menu entry that dist/ installs
  return screen::RunProgram(argc, argv, program, app::PlayGame);
}

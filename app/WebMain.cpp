// The browser edition: the puzzle on a web page.
#include "app/PlayGame.h"
#include "screen/web/WebStartUp.h"

int main(int argc, char** argv) { return screen::RunWebProgram(argc, argv, app::PlayGame); }

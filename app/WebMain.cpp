// The browser edition: the puzzle on a web page, with the game's keypad beside it.
#include "app/PlayGame.h"
#include "game/Keypad.h"
#include "screen/web/WebStartUp.h"

int main(int argc, char** argv) {
  const auto keypad = game::Keypad(app::ProgramTexts());
  return screen::RunWebProgram(argc, argv, {.fallback_name = app::kProgramName, .texts = app::ProgramTexts().screen}, keypad,
                               app::PlayGame);
}

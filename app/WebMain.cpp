// The browser edition: the puzzle on a web page, with the game's keypad beside it.
#include <vector>

#include "app/PlayGame.h"
#include "game/Keypad.h"
#include "screen/web/WebStartUp.h"

int main(int argc, char** argv) {
  std::vector<screen::KeypadButton> keypad;
  for (const game::KeypadKey& key : game::kKeypad) keypad.push_back({key.key, key.label});
  return screen::RunWebProgram(argc, argv, {.fallback_name = app::kProgramName}, keypad,
                               app::PlayGame);
}

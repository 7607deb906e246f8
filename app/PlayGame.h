// The program's logic as every start-up runs it: the puzzle on the screen services it is given.
#pragma once

#include "game/Game.h"
#include "screen/Screen.h"

namespace app {

// Runs the game from its title screen; ends only by throwing screen::ProgramEnd (operation 9,
// or the window closed).
inline void PlayGame(screen::Screen& screen) {
  game::Game game(screen);
  game.GameMain();
}

}  // namespace app

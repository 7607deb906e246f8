// The program's answer to the input beyond typed keys: the hint and the demonstration (Help.h)
// and the pointer (PointerKeys.h), joined into the one hook the screen services take.
#pragma once

#include "app/Help.h"
#include "app/HookChain.h"
#include "app/PointerKeys.h"
#include "game/Game.h"

namespace app {

// The pointer hears each request first: a press while the demonstration runs, and the function
// keys, go on to the help.
struct Assist {
  explicit Assist(const game::Game& game) : help(game), pointer(game, help) {}
  Assist(const Assist&) = delete;
  Assist& operator=(const Assist&) = delete;

  Help help;
  PointerKeys pointer;
  HookChain hook{pointer, help};
};

}  // namespace app

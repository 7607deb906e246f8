// The program as every start-up runs it: the puzzle on the screen services it is given, under
// the program's name and the game's icon.
#pragma once

#include <functional>
#include <string_view>

#include "app/Assist.h"
#include "app/Language.h"
#include "game/BoardText.h"
#include "game/Game.h"
#include "game/Icon.h"
#include "game/Texts.h"
#include "screen/RunLogic.h"
#include "screen/Screen.h"

namespace app {

// The program's name when the system gives none.
inline constexpr std::string_view kProgramName = "hanoi";

// What a window's start-up shows of the program: its name, the game's icon on the window, and the
// screen services' words in the language of `texts`. (A page's icons are files beside it, made
// from the same icon.)
inline screen::ProgramIdentity WindowedProgram(const game::Texts& texts = game::kJapanese) {
  return {.fallback_name = kProgramName,
          .icon = {.size = game::kIconSize, .pixels = game::IconPixels()},
          .texts = texts.screen};
}

// Lets a caller watch the game that PlayWatchedGame runs (the fuzzer checks it so): given the game
// and its hook before the title screen, returns the hook to install, the program's own or one that
// passes every call on to it.
using Watch = std::function<screen::InputHook&(const game::Game&, Assist&)>;

// PlayGame under `watch` (none: as PlayGame), in the language of `texts`.
inline void PlayWatchedGame(screen::Screen& screen, const Watch& watch,
                            const game::Texts& texts = game::kJapanese) {
  game::Game game(screen, texts);
  Assist assist(game);
  // The screen services outlive the hook and the description: they go as the game ends.
  struct Installed {
    screen::Screen& screen;
    ~Installed() {
      screen.SetInputHook(nullptr);
      screen.SetDescription({});
    }
  } installed{screen};
  screen.SetInputHook(watch ? &watch(game, assist) : &assist.hook);
  screen.SetDescription(
      [&game] { return game::BoardText(game.Words(), game.State(), game.Reading()); });
  // A player who listens hears the game's name and what to type, as the title screen asks.
  screen.SetOpening(std::string(game.Words().name) + '\n' +
                    std::string(game.Words().disk_count_prompt));
  game.GameMain();
}

// Runs the game from its title screen, in Japanese, with the hint, the demonstration and the pointer, and
// the board in words as the picture's description; ends only by throwing screen::ProgramEnd
// (operation 9, or the window closed).
inline void PlayGame(screen::Screen& screen) { PlayWatchedGame(screen, {}); }

// PlayGame in the language of `texts`, which outlive it.
inline std::function<void(screen::Screen&)> PlayGameIn(const game::Texts& texts) {
  return [&texts](screen::Screen& screen) { PlayWatchedGame(screen, {}, texts); };
}

}  // namespace app

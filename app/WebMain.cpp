// The browser edition: the puzzle on a web page, with the game's keypad beside it.
#include "app/Language.h"
#include "app/PlayGame.h"
#include "game/Keypad.h"
#include "screen/web/WebStartUp.h"

int main(int argc, char** argv) {
  // The texts in the language the page chose.
  const game::Texts& texts = app::TextsOf(app::ChooseLanguage(screen::PageLanguages()));
  const auto keypad = game::Keypad(texts);
  return screen::RunWebProgram(argc, argv, {.fallback_name = app::kProgramName, .texts = texts.screen}, keypad,
                               app::PlayGameIn(texts));
}

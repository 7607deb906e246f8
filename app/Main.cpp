// The desktop program: the puzzle in an SDL window.
#include "app/Language.h"
#include "app/PlayGame.h"
#include "screen/sdl/StartUp.h"
#include "screen/sdl/SystemLanguage.h"

int main(int argc, char** argv) {
  // The texts in the language the player's system asks for.
  const std::vector<std::string> wanted = screen::SystemLanguages();
  const game::Texts& texts = app::TextsOf(app::ChooseLanguage(wanted));
  screen::ProgramIdentity program = app::WindowedProgram(texts);
  program.app_id = HANOI_APP_ID;  // the name of the menu entry that dist/ installs
  return screen::RunProgram(argc, argv, program, app::PlayGameIn(texts));
}

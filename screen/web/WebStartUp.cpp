// The web start-up: the portable run of the logic over the web backend.
#include "screen/web/WebStartUp.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "screen/RunLogic.h"
#include "screen/web/WebBackend.h"

extern "C" {
void hanoi_web_finished(int exit_code);  // library_web.js
char* hanoi_web_language();              // library_web.js

// For the page's report of a program that dies without unwinding.
EMSCRIPTEN_KEEPALIVE unsigned hanoi_running_line() { return screen::RunningLogicLine(); }
}

namespace screen {

std::vector<std::string> PageLanguages() {
  char* language = hanoi_web_language();
  std::string code(language);
  std::free(language);
  if (code.empty()) return {};
  return {code};
}

int RunWebProgram(int argc, char** argv, const ProgramIdentity& program,
                  std::span<const KeypadButton> keypad, const std::function<void(Screen&)>& logic) {
  const std::string name = ProgramName(argc, argv, program.fallback_name);
  WebBackend backend(name, program.texts, keypad);
  const int exit_code = RunLogic(backend, name, program.texts, [&](Screen& screen) {
    // The screen services show changes once a frame, so the last of them may not be shown
    // yet. A page stays open after its program: it shows the planes as they were left.
    try {
      logic(screen);
    } catch (...) {
      screen.Flush();
      throw;
    }
    screen.Flush();
  });
  hanoi_web_finished(exit_code);
  return exit_code;
}

}  // namespace screen

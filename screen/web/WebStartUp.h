// Starting the program on a web page: the web backend and the run of the logic.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "screen/RunLogic.h"
#include "screen/Screen.h"
#include "screen/web/WebBackend.h"

namespace screen {

// Runs `logic` on screen services over the page and returns its exit code, as RunLogic does.
// The page's title is the program's name (`program.fallback_name` when the page gives none), and
// its keypad has `keypad`'s buttons, in their order; the page's icons are files beside it. When
// the logic ends, the canvas keeps the picture as the logic left it and the page is told that the
// program has ended.
// The languages the page asks the program for: the one it chose (language.js).
std::vector<std::string> PageLanguages();

int RunWebProgram(int argc, char** argv, const ProgramIdentity& program,
                  std::span<const KeypadButton> keypad, const std::function<void(Screen&)>& logic);

}  // namespace screen

// Starting the program: SDL, the window, the fault handlers and the run of the logic.
#pragma once

#include <functional>

#include "screen/Screen.h"

namespace screen {

// Runs `logic` on screen services in a window named after the executable and returns
// the process's exit code: 0 when the logic ends the program, or when the window is
// closed or the process is told to stop; non-zero when no window can be made or the
// logic fails. Command-line arguments are ignored.
int RunProgram(int argc, char** argv, const std::function<void(Screen&)>& logic);

}  // namespace screen

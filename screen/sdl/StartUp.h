// Starting the program: SDL, the window, the fault handlers and the run of the logic.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "screen/Screen.h"
#include "screen/sdl/SdlBackend.h"

namespace screen {

// Runs `logic` on screen services in a window named after the executable and returns
// the process's exit code: 0 when the logic ends the program, or when the window is
// closed or the process is told to stop; non-zero when no window can be made or the
// logic fails. Command-line arguments are ignored.
int RunProgram(int argc, char** argv, const std::function<void(Screen&)>& logic);

// Makes the window's backend once SDL is up; throws std::runtime_error when it cannot.
using BackendMaker = std::function<std::unique_ptr<SdlBackend>(const std::string& title)>;

// The same, with a backend of the caller's making (a measuring one, say).
int RunProgram(int argc, char** argv, const std::function<void(Screen&)>& logic,
               const BackendMaker& make_backend);

}  // namespace screen

// Starting the program on SDL: the window, the stop and fault signals, and the run of the logic.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "screen/Backend.h"
#include "screen/RunLogic.h"
#include "screen/Screen.h"

namespace screen {

// Runs `logic` on screen services in a window named after the executable (or
// `program.fallback_name`), bearing `program.icon` and belonging to the desktop entry
// `program.app_id`, and returns the process's exit code: 0 when
// the logic ends the program, or when the window is closed or the process is told to stop; non-zero
// when no window can be made or the logic fails. A fault is shown in an error box owned by the
// window; a fatal fault (a signal, or on Windows an exception of the processor) ends the process
// in a fresh copy of the program that shows the same box.
// Command-line arguments are ignored.
int RunProgram(int argc, char** argv, const ProgramIdentity& program,
               const std::function<void(Screen&)>& logic);

// Makes the window's backend, with its title and the program's icon and words, once SDL is up;
// throws std::runtime_error when it cannot.
using BackendMaker = std::function<std::unique_ptr<Backend>(const std::string& title,
                                                            const ProgramIdentity& program)>;

// The same, with a backend of the caller's making (a measuring one around SdlBackend, say).
int RunProgram(int argc, char** argv, const ProgramIdentity& program,
               const std::function<void(Screen&)>& logic, const BackendMaker& make_backend);

}  // namespace screen

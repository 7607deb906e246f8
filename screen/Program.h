// What every platform's start-up does the same way: the program's name, the run of the logic on
// the screen services, and the report of a fault.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "screen/Backend.h"
#include "screen/Screen.h"

namespace screen {

inline constexpr int kFaultExitCode = 1;

// The program's name: the executable's file name without folder and extension; "hanoi"
// when the system gives none.
std::string ProgramName(int argc, char** argv);

// Runs `logic` on screen services over `backend` and returns the exit code: 0 when the
// logic ends the program (or the window is closed), kFaultExitCode when anything else ends
// it. A fault is written to stderr and shown by the backend as FaultMessage(program, line),
// with the source line of the logic's last ServiceEvents call. Also installs the same report
// for a fault that ends the process without unwinding (std::terminate).
int RunLogic(Backend& backend, std::string_view program, const std::function<void(Screen&)>& logic);

// The source line of the logic's last ServiceEvents call while RunLogic runs, 0 otherwise.
// Reads only plain memory: a fatal signal's handler may call it.
unsigned RunningLogicLine();

}  // namespace screen

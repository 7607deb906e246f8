// What every platform's start-up does the same way: the program's name, the run of the logic on
// the screen services, and the report of a fault.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "screen/Backend.h"
#include "screen/ScreenTexts.h"
#include "screen/Screen.h"

namespace screen {

inline constexpr int kFaultExitCode = 1;

// A square picture for a window's icon: size x size pixels as 0xAARRGGBB, row by row. One whose
// pixels are not size x size is no icon.
struct Icon {
  int size = 0;
  std::span<const std::uint32_t> pixels;
};

// What a start-up shows of the program it runs, as the program gives it: the screen services
// know nothing of the program.
struct ProgramIdentity {
  std::string_view fallback_name;  // the program's name when the system gives none
  Icon icon{};                     // its window's icon; none for the window system's own
  // The desktop entry its window belongs to, by the entry's file name without ".desktop": a
  // shell shows the entry's name and icon for the window. Empty: the window system's guess.
  std::string_view app_id{};
  // The screen services' words (the speech's, the fault message's), in the program's language.
  ScreenTexts texts{};
};

// The program's name: the executable's file name without folder and extension;
// `fallback_name` when the system gives none.
std::string ProgramName(int argc, char** argv, std::string_view fallback_name);

// Runs `logic` on screen services over `backend` and returns the exit code: 0 when the
// logic ends the program (or the window is closed), kFaultExitCode when anything else ends
// it. A fault is written to stderr and shown by the backend as FaultMessage(texts, program, line),
// with the source line of the logic's last ServiceEvents call. Also installs the same report
// for a fault that ends the process without unwinding (std::terminate).
int RunLogic(Backend& backend, std::string_view program, const ScreenTexts& texts,
             const std::function<void(Screen&)>& logic);

// The source line of the logic's last ServiceEvents call while RunLogic runs, 0 otherwise.
// Reads only plain memory: a fatal signal's handler may call it.
unsigned RunningLogicLine();

}  // namespace screen

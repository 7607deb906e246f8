// A program that fails on purpose after a key, on a page of its own, so that the page tests can
// watch how a fault is reported; never published. The key says how:
//
//   t   an exception escapes the logic
//   x   the logic traps (an unreachable instruction)
//   a   the logic aborts
//
// Before failing it writes, on stdout (the console), the source line of its last
// ServiceEvents call: the line the fault message has to name.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/Texts.h"
#include "screen/web/WebStartUp.h"

int main(int argc, char** argv) {
  const screen::ProgramIdentity program = {.fallback_name = "fault_driver",
                                               .texts = game::kJapanese.screen};
  return screen::RunWebProgram(argc, argv, program, {}, [](screen::Screen& screen) {
    // Aqua to every edge, as the game has it, so the tests find the picture the same way.
    screen.FillBox(0, 0, 639, 399, 11);
    screen.FillBox(100, 100, 300, 200, 12);
    std::string key;
    while (key != "t" && key != "x" && key != "a") key = screen.WaitKey();
    const unsigned line = __LINE__ + 1;  // the line of the call below
    screen.ServiceEvents();
    std::printf("%u\n", line);
    std::fflush(stdout);
    if (key == "x") __builtin_trap();
    if (key == "a") std::abort();
    throw std::runtime_error("the fault the test asked for");
  });
}

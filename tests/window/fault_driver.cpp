// A program that fails on purpose after a key, so that the window tests can watch the fault handler
//
//   fault_driver throw   an exception escapes the logic
//   fault_driver segv    the logic dies of SIGSEGV
//
// Before failing it writes, on stdout, the source line of its last ServiceEvents call:
// the line the fault message has to name.
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "screen/sdl/StartUp.h"

int main(int argc, char** argv) {
  const std::string_view how = argc > 1 ? argv[1] : "";
  if (how != "throw" && how != "segv") {
    std::fprintf(stderr, "usage: fault_driver throw|segv\n");
    return 2;
  }
  const screen::ProgramIdentity program = {.fallback_name = "fault_driver"};
  return screen::RunProgram(argc, argv, program, [how](screen::Screen& screen) {
    // Aqua to every edge, as the game has it, so the tests find the picture the same way.
    screen.FillBox(0, 0, 639, 399, 11);
    screen.FillBox(100, 100, 300, 200, 12);
    // The test finds the window before the box that bears the same name can appear.
    screen.WaitKey();
    const unsigned line = __LINE__ + 1;  // the line of the call below
    screen.ServiceEvents();
    std::printf("%u\n", line);
    std::fflush(stdout);
    if (how == "segv") std::raise(SIGSEGV);
    throw std::runtime_error("the fault the test asked for");
  });
}

// A program that fails on purpose after a key, so that the window tests can watch the fault handler
//
//   fault_driver throw   an exception escapes the logic
//   fault_driver segv    the logic raises SIGSEGV
//   fault_driver access  the logic writes where no memory is: the processor's own fault (an
//                        access violation on Windows)
//
// Before failing it writes, on stdout, the source line of its last ServiceEvents call:
// the line the fault message has to name.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "game/Texts.h"
#include "screen/sdl/StartUp.h"

int main(int argc, char** argv) {
  const std::string_view how = argc > 1 ? argv[1] : "";
  if (how != "throw" && how != "segv" && how != "access") {
    std::fprintf(stderr, "usage: fault_driver throw|segv|access\n");
    return 2;
  }
  const screen::ProgramIdentity program = {.fallback_name = "fault_driver",
                                               .texts = game::kJapanese.screen};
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
    if (how == "access") {
      // Not null, which the sanitizers would report first: the first page is never mapped.
      volatile std::uintptr_t nowhere = 16;
      *reinterpret_cast<volatile int*>(nowhere) = 1;
    }
    throw std::runtime_error("the fault the test asked for");
  });
}

// Starts SDL and the window, runs the logic through the portable start-up, and shows a fatal
// fault in a box of its own.
#include "screen/sdl/StartUp.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "screen/Fault.h"
#include "screen/Program.h"
#include "screen/sdl/SdlBackend.h"
#include "screen/sdl/Signals.h"

namespace screen {
namespace {

constexpr int kNoWindowExitCode = 1;

// The program's name in its messages.
std::string g_program_name;

// SDL's error text on one line.
std::string OneLine(std::string text) {
  for (char& ch : text) {
    if (ch == '\n' || ch == '\r') ch = ' ';
  }
  return text;
}

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

// Picks the window systems the environment names, X11 first when it names both: there the
// software renderer draws into plain shared memory, where Wayland needs a GPU context (see
// CreatePictureRenderer). Without a display SDL would fall back to drivers that draw nowhere,
// and a game nobody can see would wait for keys forever; trying one that is not there only
// adds its own complaints to ours. Whoever names a driver in SDL_VIDEODRIVER gets it as asked.
bool ChooseVideoDriver() {
  if (Set("SDL_VIDEODRIVER")) return true;
  const bool x11 = Set("DISPLAY"), wayland = Set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) return false;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
  return true;
}

void SayNoDisplay() {
  std::fprintf(stderr,
               "%s: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n",
               g_program_name.c_str());
}

// Names the display of the window system SDL went for, or before it has one, the first
// that was tried. `reason` is a copy: asking SDL for its driver may replace its error text.
void SayNoWindow(const std::string& reason) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool wayland = driver != nullptr ? std::string_view(driver) == "wayland" : !Set("DISPLAY");
  const char* display = std::getenv(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
  std::fprintf(stderr, "%s: cannot open a window on display %s: %s\n", g_program_name.c_str(),
               display != nullptr ? display : "?", OneLine(reason).c_str());
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramIdentity& program,
               const std::function<void(Screen&)>& logic) {
  return RunProgram(argc, argv, program, logic, [](const std::string& title, const Icon& icon) {
    return std::make_unique<SdlBackend>(title, icon);
  });
}

int RunProgram(int argc, char** argv, const ProgramIdentity& program,
               const std::function<void(Screen&)>& logic, const BackendMaker& make_backend) {
  g_program_name = ProgramName(argc, argv, program.fallback_name);
  unsigned fault_line = 0;
  const bool fault_box_only = FaultLineToShow(fault_line);
  if (!fault_box_only) HandleFatalFaults(g_program_name, argc, argv);
  StopSignals stop_signals;

  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // StopSignals handles them
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // the game mostly waits for a key
  SDL_SetHint(SDL_HINT_APP_NAME, g_program_name.c_str());
  if (!program.app_id.empty()) {
    // The app id of a window on Wayland. SDL 2.26 reads it from the environment alone, and
    // one the player has set there stays. X11 names the window's class after the executable,
    // as the menu entry expects there.
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", std::string(program.app_id).c_str(), 0);
  }
  if (!ChooseVideoDriver()) {
    SayNoDisplay();
    return fault_box_only ? kFaultExitCode : kNoWindowExitCode;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SayNoWindow(SDL_GetError());
    SDL_Quit();
    return fault_box_only ? kFaultExitCode : kNoWindowExitCode;
  }
  if (fault_box_only) {
    // The window went with the crashed process: the box stands alone, under its title.
    ShowFaultBox(nullptr, g_program_name, FaultMessage(g_program_name, fault_line));
    SDL_Quit();
    return kFaultExitCode;
  }
  SDL_InitSubSystem(SDL_INIT_AUDIO);  // without sound the bell is silent

  int exit_code = 0;
  {
    std::unique_ptr<Backend> backend;
    try {
      backend = make_backend(g_program_name, program.icon);
    } catch (const std::exception& error) {
      SayNoWindow(error.what());
      SDL_Quit();
      return kNoWindowExitCode;
    }
    SDL_StartTextInput();
    SetWindowShown(true);
    exit_code = RunLogic(*backend, g_program_name, logic);
    SetWindowShown(false);
  }
  SDL_Quit();
  return exit_code;
}

}  // namespace screen

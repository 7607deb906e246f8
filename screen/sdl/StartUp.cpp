// Starts SDL and the window, runs the logic through the portable start-up, and shows a fatal
// fault in a box of its own.
#include "screen/sdl/StartUp.h"

#include <SDL.h>

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "screen/Fault.h"
#include "screen/RunLogic.h"
#include "screen/sdl/SdlBackend.h"
#include "screen/sdl/Signals.h"
#include "screen/sdl/ProcessEnvironment.h"

namespace screen {
namespace {

constexpr int kNoWindowExitCode = 1;
// How long the session bus is given to answer before SDL starts: the title comes within a
// second of it whatever the bus does.
constexpr std::chrono::milliseconds kBusAnswerTimeout{800};

// The program's name in its messages.
std::string g_program_name;

// SDL's error text on one line.
std::string OneLine(std::string text) {
  for (char& ch : text) {
    if (ch == '\n' || ch == '\r') ch = ' ';
  }
  return text;
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramIdentity& program,
               const std::function<void(Screen&)>& logic) {
  return RunProgram(argc, argv, program, logic,
                    [](const std::string& title, const ProgramIdentity& identity) {
                      return std::make_unique<SdlBackend>(title, identity.icon, identity.texts);
                    });
}

int RunProgram(int argc, char** argv, const ProgramIdentity& program,
               const std::function<void(Screen&)>& logic, const BackendMaker& make_backend) {
  PrepareStandardStreams();
  g_program_name = ProgramName(argc, argv, program.fallback_name);
  unsigned fault_line = 0;
  const bool fault_box_only = FaultLineToShow(fault_line);
  if (!fault_box_only) HandleFatalFaults(program.texts, g_program_name, argc, argv);
  StopSignals stop_signals;
  PrepareOutsideServices(kBusAnswerTimeout);

  SDL_SetMainReady();  // the program's main is SDL's start, wherever SDL has one of its own
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // StopSignals handles them
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // the game mostly waits for a key
  SDL_SetHint(SDL_HINT_APP_NAME, g_program_name.c_str());
  if (!ChooseWindowSystem(g_program_name, program.app_id)) {
    return fault_box_only ? kFaultExitCode : kNoWindowExitCode;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SayNoWindow(g_program_name, OneLine(SDL_GetError()));
    SDL_Quit();
    return fault_box_only ? kFaultExitCode : kNoWindowExitCode;
  }
  if (fault_box_only) {
    // The window went with the crashed process: the box stands alone, under its title.
    ShowFaultBox(nullptr, g_program_name, FaultMessage(program.texts, g_program_name, fault_line));
    SDL_Quit();
    return kFaultExitCode;
  }
  SDL_InitSubSystem(SDL_INIT_AUDIO);  // without sound the bell is silent

  int exit_code = 0;
  {
    std::unique_ptr<Backend> backend;
    try {
      backend = make_backend(g_program_name, program);
    } catch (const std::exception& error) {
      SayNoWindow(g_program_name, OneLine(error.what()));
      SDL_Quit();
      return kNoWindowExitCode;
    }
    SDL_StartTextInput();
    SetWindowShown(true);
    exit_code = RunLogic(*backend, g_program_name, program.texts, logic);
    SetWindowShown(false);
  }
  SDL_Quit();
  return exit_code;
}

}  // namespace screen

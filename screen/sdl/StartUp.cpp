// Starts SDL and the window, runs the logic, and reports a fault the way the program always has.
#include "screen/sdl/StartUp.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "screen/Fault.h"
#include "screen/sdl/SdlBackend.h"

namespace screen {
namespace {

constexpr int kFaultExitCode = 1;
constexpr int kNoWindowExitCode = 1;
constexpr std::string_view kFallbackName = "hanoi";

// What the fault handlers need, prepared before the logic runs: a fatal signal may
// come at any point, when nothing may be allocated or formatted.
std::string g_program_name;
std::atomic<const Screen*> g_screen{nullptr};
std::atomic<SDL_Window*> g_window{nullptr};
std::string g_window_title;
// The fault message around its line number, split once from FaultMessage itself.
char g_fault_head[1024];
std::size_t g_fault_head_length = 0;
char g_fault_tail[64];
std::size_t g_fault_tail_length = 0;
// A stack overflow leaves no stack for the handler: it runs on its own.
alignas(16) char g_signal_stack[64 * 1024];

std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || argv == nullptr || argv[0] == nullptr || argv[0][0] == '\0') {
    return std::string(kFallbackName);
  }
  std::string name = std::filesystem::path(argv[0]).stem().string();
  return name.empty() ? std::string(kFallbackName) : name;
}

void PrepareFaultText(const std::string& name) {
  constexpr unsigned kMarker = 4294967295u;
  const std::string marker = std::to_string(kMarker);
  const std::string message = FaultMessage(name, kMarker);
  std::string head = message, tail;
  if (const auto at = message.rfind(marker); at != std::string::npos) {
    head = message.substr(0, at);
    tail = message.substr(at + marker.size());
  }
  g_fault_head_length = std::min(head.size(), sizeof g_fault_head);
  std::memcpy(g_fault_head, head.data(), g_fault_head_length);
  g_fault_tail_length = std::min(tail.size(), sizeof g_fault_tail);
  std::memcpy(g_fault_tail, tail.data(), g_fault_tail_length);
}

void WriteAll(const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(STDERR_FILENO, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

unsigned FaultLine() {
  const Screen* screen = g_screen.load();
  return screen != nullptr ? screen->LastLogicLine() : 0;
}

extern "C" void OnFatalSignal(int) {
  char digits[16];
  std::size_t count = 0;
  unsigned line = FaultLine();
  do {
    digits[sizeof digits - 1 - count++] = static_cast<char>('0' + line % 10);
    line /= 10;
  } while (line != 0);
  WriteAll(g_fault_head, g_fault_head_length);
  WriteAll(digits + sizeof digits - count, count);
  WriteAll(g_fault_tail, g_fault_tail_length);
  ::_exit(kFaultExitCode);
}

void InstallFatalSignalHandlers() {
  stack_t stack{};
  stack.ss_sp = g_signal_stack;
  stack.ss_size = sizeof g_signal_stack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK;
  for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    sigaction(signal_number, &action, nullptr);
  }
}

// The message on stderr and, while there is a window, in an error box that it owns.
void ReportFault() {
  const std::string message = FaultMessage(g_program_name, FaultLine());
  WriteAll(message.data(), message.size());
  SDL_Window* window = g_window.load();
  if (window == nullptr) return;
  // The box waits for the player; a stop signal meanwhile ends the process at once.
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGTERM, SIG_DFL);
  // The message ends in a line break for the console; a box shows none.
  std::string text = message;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const SDL_MessageBoxButtonData ok{
      SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
  const SDL_MessageBoxData box{
      SDL_MESSAGEBOX_ERROR, window, g_window_title.c_str(), text.c_str(), 1, &ok, nullptr};
  int pressed = 0;
  SDL_ShowMessageBox(&box, &pressed);
}

[[noreturn]] void OnTerminate() {
  ReportFault();
  std::_Exit(kFaultExitCode);
}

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

// Picks the window system the environment names. Without a display SDL would fall back
// to drivers that draw nowhere, and a game nobody can see would wait for keys forever;
// trying one that is not there only adds its own complaints to ours. Whoever names a
// driver in SDL_VIDEODRIVER gets it as asked.
bool ChooseVideoDriver() {
  if (Set("SDL_VIDEODRIVER")) return true;
  const bool x11 = Set("DISPLAY"), wayland = Set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) return false;
  if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return true;
}

bool VisibleVideoDriver() {
  if (Set("SDL_VIDEODRIVER")) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  return name != "offscreen" && name != "dummy";
}

void SayNoDisplay() {
  std::fprintf(stderr,
               "%s: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n",
               g_program_name.c_str());
}

void SayNoWindow(const char* reason) {
  const char* display = std::getenv(Set("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY");
  std::fprintf(stderr, "%s: cannot open a window on display %s: %s\n", g_program_name.c_str(),
               display != nullptr ? display : "?", OneLine(reason).c_str());
}

}  // namespace

int RunProgram(int argc, char** argv, const std::function<void(Screen&)>& logic) {
  return RunProgram(argc, argv, logic,
                    [](const std::string& title) { return std::make_unique<SdlBackend>(title); });
}

int RunProgram(int argc, char** argv, const std::function<void(Screen&)>& logic,
               const BackendMaker& make_backend) {
  g_program_name = ProgramName(argc, argv);
  PrepareFaultText(g_program_name);
  InstallFatalSignalHandlers();
  std::set_terminate(OnTerminate);
  StopSignals stop_signals;

  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // StopSignals handles them
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // the game mostly waits for a key
  SDL_SetHint(SDL_HINT_APP_NAME, g_program_name.c_str());
  if (!ChooseVideoDriver()) {
    SayNoDisplay();
    return kNoWindowExitCode;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SayNoWindow(SDL_GetError());
    SDL_Quit();
    return kNoWindowExitCode;
  }
  if (!VisibleVideoDriver()) {
    SayNoDisplay();
    SDL_Quit();
    return kNoWindowExitCode;
  }
  SDL_InitSubSystem(SDL_INIT_AUDIO);  // without sound the bell is silent

  int exit_code = 0;
  {
    std::unique_ptr<SdlBackend> backend;
    try {
      backend = make_backend(g_program_name);
    } catch (const std::exception& error) {
      SayNoWindow(error.what());
      SDL_Quit();
      return kNoWindowExitCode;
    }
    g_window_title = backend->Title();
    g_window.store(backend->Window());
    auto screen = std::make_unique<Screen>(*backend);
    g_screen.store(screen.get());
    SDL_StartTextInput();

    try {
      logic(*screen);
    } catch (const ProgramEnd&) {
    } catch (...) {
      ReportFault();
      exit_code = kFaultExitCode;
    }
    g_screen.store(nullptr);
    g_window.store(nullptr);
  }
  SDL_Quit();
  return exit_code;
}

}  // namespace screen

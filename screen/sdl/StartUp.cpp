// Starts SDL and the window, runs the logic through the portable start-up, and shows a fatal
// signal's fault in a box of its own.
#include "screen/sdl/StartUp.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screen/Fault.h"
#include "screen/Program.h"
#include "screen/sdl/SdlBackend.h"

extern char** environ;

namespace screen {
namespace {

constexpr int kNoWindowExitCode = 1;
// A copy of the program started with this variable shows the box of a fatal signal's fault
// for the line it names, and nothing else.
constexpr char kFaultLineVariable[] = "HANOI_FAULT_LINE";

// What the fatal signal handler needs, prepared before the logic runs: a signal may come at
// any point, when nothing may be allocated or formatted.
std::string g_program_name;
// The fault message around its line number.
char g_fault_head[1024];
std::size_t g_fault_head_length = 0;
char g_fault_tail[64];
std::size_t g_fault_tail_length = 0;
// The arguments and environment of the copy that shows the box; the last variable is
// written by the handler.
std::vector<char*> g_box_argv;
std::vector<char*> g_box_environment;
char g_box_line_variable[sizeof kFaultLineVariable + 16];
volatile sig_atomic_t g_window_shown = 0;  // a box is worth showing: the player saw a window
// A stack overflow leaves no stack for the handler: it runs on its own.
alignas(16) char g_signal_stack[64 * 1024];

void PrepareFaultText(const std::string& name) {
  const auto [head, tail] = SplitFaultMessage(name);
  g_fault_head_length = std::min(head.size(), sizeof g_fault_head);
  std::memcpy(g_fault_head, head.data(), g_fault_head_length);
  g_fault_tail_length = std::min(tail.size(), sizeof g_fault_tail);
  std::memcpy(g_fault_tail, tail.data(), g_fault_tail_length);
}

void PrepareFaultBox(int argc, char** argv) {
  // The same arguments as this run had: the program ignores them, a test driver does not.
  g_box_argv.assign(argv, argv + std::max(argc, 0));
  if (g_box_argv.empty() || g_box_argv[0] == nullptr) g_box_argv = {g_program_name.data()};
  g_box_argv.push_back(nullptr);
  const std::string prefix = std::string(kFaultLineVariable) + "=";
  g_box_environment.clear();
  for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
    if (!std::string_view(*variable).starts_with(prefix)) g_box_environment.push_back(*variable);
  }
  g_box_environment.push_back(g_box_line_variable);
  g_box_environment.push_back(nullptr);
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

// The decimal digits of `value` at the end of `buffer`; returns where they start.
char* Digits(unsigned value, char* buffer_end) {
  char* at = buffer_end;
  do {
    *--at = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return at;
}

// Writes the message, then becomes a fresh copy of the program that shows it in a box: the
// crashed process may hold any lock, so nothing of SDL can run here. Every call is
// async-signal-safe. The copy keeps the process, so whoever started the game sees it end.
extern "C" void OnFatalSignal(int) {
  const unsigned line = RunningLogicLine();
  char digits[16];
  char* first = Digits(line, digits + sizeof digits);
  const std::size_t count = static_cast<std::size_t>(digits + sizeof digits - first);
  WriteAll(g_fault_head, g_fault_head_length);
  WriteAll(first, count);
  WriteAll(g_fault_tail, g_fault_tail_length);
  if (g_window_shown) {
    std::size_t at = sizeof kFaultLineVariable - 1;
    std::memcpy(g_box_line_variable, kFaultLineVariable, at);
    g_box_line_variable[at++] = '=';
    std::memcpy(g_box_line_variable + at, first, count);
    g_box_line_variable[at + count] = '\0';
    // The handler's own signal is blocked, and a new program keeps the mask.
    sigset_t fatal;
    sigemptyset(&fatal);
    for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaddset(&fatal, signal_number);
    sigprocmask(SIG_UNBLOCK, &fatal, nullptr);
    ::execve("/proc/self/exe", g_box_argv.data(), g_box_environment.data());
  }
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

// The line named by the variable when this copy was started to show a fatal signal's
// fault: digits only, or the copy is an ordinary run.
bool FaultLineToShow(unsigned& line) {
  const char* value = std::getenv(kFaultLineVariable);
  if (value == nullptr) return false;
  const std::string_view text(value);
  ::unsetenv(kFaultLineVariable);  // nothing started from here inherits it
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), line);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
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
  if (!fault_box_only) {
    PrepareFaultText(g_program_name);
    PrepareFaultBox(argc, argv);
    InstallFatalSignalHandlers();
  }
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
    g_window_shown = 1;
    exit_code = RunLogic(*backend, g_program_name, logic);
    g_window_shown = 0;
  }
  SDL_Quit();
  return exit_code;
}

}  // namespace screen

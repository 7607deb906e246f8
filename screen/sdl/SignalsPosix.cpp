// Stop signals and fatal signals on POSIX: a pipe that wakes SDL's event wait, and a handler
// that becomes a fresh copy of the program to show a fault.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "screen/Fault.h"
#include "screen/RunLogic.h"
#include "screen/sdl/Signals.h"

extern char** environ;

namespace screen {
namespace {

// SIGINT, SIGTERM and SIGHUP (the terminal the game was started from is gone). SDL's own
// handlers only note the signal for the next poll and leave a blocked wait asleep, so these
// replace them: the handler writes to a pipe, and a watcher thread posts a quit event, which
// wakes the wait. Before the watcher runs (SDL starting, the window being made) nothing would
// see the request, and a wait there may be long: the signal ends the process at once.

// What the stop signal handler and the watcher thread share. The handler touches only
// the flag and the pipe's write end, both set before it is installed.
volatile std::sig_atomic_t g_stop_requested = 0;
int g_stop_pipe[2] = {-1, -1};
bool g_stop_signals_live = false;
struct sigaction g_previous_int {};
struct sigaction g_previous_term {};
struct sigaction g_previous_hup {};
std::thread g_watcher;
volatile std::sig_atomic_t g_watching = 0;  // the watcher turns a stop into a quit event

constexpr char kStopByte = 's';
constexpr char kEndWatchByte = 'x';

extern "C" void OnStopSignal(int signal_number) {
  if (g_stop_requested) {
    // The first one is still unwinding: a second one means "now".
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
    return;
  }
  if (!g_watching) ::_exit(0);
  const int saved_errno = errno;
  g_stop_requested = 1;
  const char byte = kStopByte;
  [[maybe_unused]] const ssize_t written = ::write(g_stop_pipe[1], &byte, 1);
  errno = saved_errno;
}

// Posts a quit event for every stop byte: SDL wakes a thread blocked in SDL_WaitEvent
// when another thread adds an event.
void WatchStopPipe() {
  for (;;) {
    char byte = 0;
    const ssize_t got = ::read(g_stop_pipe[0], &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || byte == kEndWatchByte) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

// What the fatal signal handler needs, prepared before the logic runs: a signal may come at
// any point, when nothing may be allocated or formatted.
std::string g_program_name;
PreparedFaultMessage g_fault_message;
// The arguments and environment of the copy that shows the box; the last variable is
// written by the handler.
std::vector<char*> g_box_argv;
std::vector<char*> g_box_environment;
char g_box_line_variable[sizeof kFaultLineVariable + 16];
volatile sig_atomic_t g_window_shown = 0;  // a box is worth showing: the player saw a window
// A stack overflow leaves no stack for the handler: it runs on its own.
alignas(16) char g_signal_stack[64 * 1024];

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

// Writes the message, then becomes a fresh copy of the program that shows it in a box: the
// crashed process may hold any lock, so nothing of SDL can run here. Every call is
// async-signal-safe. The copy keeps the process, so whoever started the game sees it end.
extern "C" void OnFatalSignal(int) {
  const LineDigits line(RunningLogicLine());
  g_fault_message.Write(line, WriteAll);
  if (g_window_shown) {
    std::size_t at = sizeof kFaultLineVariable - 1;
    std::memcpy(g_box_line_variable, kFaultLineVariable, at);
    g_box_line_variable[at++] = '=';
    std::memcpy(g_box_line_variable + at, line.View().data(), line.View().size());
    g_box_line_variable[at + line.View().size()] = '\0';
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

}  // namespace

StopSignals::StopSignals() {
  if (g_stop_signals_live) return;
  if (::pipe2(g_stop_pipe, O_CLOEXEC) != 0) return;
  // A flood of signals must never block the handler.
  ::fcntl(g_stop_pipe[1], F_SETFL, ::fcntl(g_stop_pipe[1], F_GETFL) | O_NONBLOCK);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &g_previous_int);
  sigaction(SIGTERM, &action, &g_previous_term);
  sigaction(SIGHUP, &action, &g_previous_hup);
  g_stop_signals_live = true;
}

StopSignals::~StopSignals() {
  if (!g_stop_signals_live) return;
  StopWakingEventWaits();
  sigaction(SIGINT, &g_previous_int, nullptr);
  sigaction(SIGTERM, &g_previous_term, nullptr);
  sigaction(SIGHUP, &g_previous_hup, nullptr);
  g_stop_signals_live = false;
  ::close(g_stop_pipe[0]);
  ::close(g_stop_pipe[1]);
  g_stop_pipe[0] = g_stop_pipe[1] = -1;
}

bool StopSignals::Requested() { return g_stop_requested != 0; }

void StopSignals::WakeEventWaits() {
  if (!g_stop_signals_live || g_watcher.joinable()) return;
  // The watcher takes no signals itself, so it never runs the handler mid-read.
  sigset_t stop_set, previous;
  sigemptyset(&stop_set);
  sigaddset(&stop_set, SIGINT);
  sigaddset(&stop_set, SIGTERM);
  sigaddset(&stop_set, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stop_set, &previous);
  g_watcher = std::thread(WatchStopPipe);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  g_watching = 1;
}

void StopSignals::StopWakingEventWaits() {
  if (!g_watcher.joinable()) return;
  g_watching = 0;
  const char byte = kEndWatchByte;
  while (::write(g_stop_pipe[1], &byte, 1) < 0 && errno == EINTR) {
  }
  g_watcher.join();
}

void LetStopsEndProcess() {
  ::signal(SIGINT, SIG_DFL);
  ::signal(SIGTERM, SIG_DFL);
  ::signal(SIGHUP, SIG_DFL);
}

void HandleFatalFaults(const ScreenTexts& texts, const std::string& program_name, int argc,
                       char** argv) {
  g_program_name = program_name;
  g_fault_message.Prepare(texts, g_program_name);
  PrepareFaultBox(argc, argv);
  InstallFatalSignalHandlers();
}

void SetWindowShown(bool shown) { g_window_shown = shown ? 1 : 0; }

}  // namespace screen

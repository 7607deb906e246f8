// Stop requests and fatal faults on Windows: the console's Ctrl+C and Ctrl+Break and the
// session's end as a quit event, and a handler that starts a fresh copy of the program to show a
// fault.
#include <SDL.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "screen/Fault.h"
#include "screen/RunLogic.h"
#include "screen/sdl/Signals.h"

namespace screen {
namespace {

// How long the system is held once it has said it ends the process (a console closed, the
// session over), for the game to close as its window's close does; the system waits 5 s.
constexpr DWORD kStopGraceMilliseconds = 4000;

std::atomic<bool> g_stop_requested{false};
std::atomic<bool> g_stops_end_process{false};
bool g_stop_live = false;
// Set while SDL takes events, under the lock that the pushing thread holds.
std::mutex g_wake_mutex;
bool g_wake = false;
// Signalled when the run is over: a stop the system ends the process after waits for it.
HANDLE g_run_over = nullptr;
// A window of no size and never shown, which hears of the session's end on a thread of its own.
HWND g_session_window = nullptr;
std::thread g_session_thread;

void RequestStop() {
  g_stop_requested = true;
  std::lock_guard lock(g_wake_mutex);
  if (!g_wake) return;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// Runs on a thread of the system's own.
BOOL WINAPI OnConsoleControl(DWORD kind) {
  // A second one means "now", as does any while a box holds the program: the system's own
  // handler ends the process.
  if (g_stops_end_process || g_stop_requested) return FALSE;
  RequestStop();
  if (kind == CTRL_CLOSE_EVENT || kind == CTRL_LOGOFF_EVENT || kind == CTRL_SHUTDOWN_EVENT) {
    ::WaitForSingleObject(g_run_over, kStopGraceMilliseconds);
  }
  return TRUE;
}

LRESULT CALLBACK OnSessionMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_QUERYENDSESSION:
      return TRUE;  // the game keeps nothing that could be lost
    case WM_ENDSESSION:
      // The session may end as soon as this returns.
      if (w != FALSE && !g_stops_end_process) {
        RequestStop();
        ::WaitForSingleObject(g_run_over, kStopGraceMilliseconds);
      }
      return 0;
    case WM_CLOSE:
      ::DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, w, l);
  }
}

void WatchSession(HANDLE made) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = OnSessionMessage;
  window_class.hInstance = instance;
  window_class.lpszClassName = L"HanoiSessionWatch";
  ::RegisterClassW(&window_class);
  g_session_window = ::CreateWindowExW(0, window_class.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0,
                                       nullptr, nullptr, instance, nullptr);
  ::SetEvent(made);
  if (g_session_window == nullptr) return;
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
}

// What the fault handler needs, prepared before the logic runs: a fault may come at any point,
// when nothing should be allocated or formatted.
PreparedFaultMessage g_fault_message;
// The program, its command line and the environment of the copy that shows the box, whose last
// variable is completed by the handler at g_box_line_digits.
std::wstring g_box_program;
std::wstring g_box_command_line;
std::vector<wchar_t> g_box_environment;
std::size_t g_box_line_digits = 0;
std::atomic<bool> g_window_shown{false};
std::atomic<bool> g_faulted{false};

void PrepareFaultBox() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD got = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got == 0) return;
    if (got < path.size()) {
      g_box_program.assign(path.data(), got);
      break;
    }
    path.resize(path.size() * 2);
  }
  // The same command line as this run had: the program ignores it, a test driver does not.
  g_box_command_line = ::GetCommandLineW();
  const std::wstring variable(kFaultLineVariable,
                              kFaultLineVariable + std::strlen(kFaultLineVariable));
  const std::wstring prefix = variable + L"=";
  g_box_environment.clear();
  if (wchar_t* strings = ::GetEnvironmentStringsW()) {
    for (const wchar_t* at = strings; *at != L'\0'; at += std::wcslen(at) + 1) {
      const std::wstring_view entry(at);
      if (entry.size() >= prefix.size() &&
          ::CompareStringOrdinal(entry.data(), static_cast<int>(prefix.size()), prefix.data(),
                                 static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL) {
        continue;
      }
      g_box_environment.insert(g_box_environment.end(), entry.begin(), entry.end());
      g_box_environment.push_back(L'\0');
    }
    ::FreeEnvironmentStringsW(strings);
  }
  g_box_environment.insert(g_box_environment.end(), prefix.begin(), prefix.end());
  g_box_line_digits = g_box_environment.size();
  // Room for the digits, the variable's end and the block's.
  g_box_environment.resize(g_box_environment.size() + 16, L'\0');
}

void WriteAll(const char* data, std::size_t length) {
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  while (length > 0) {
    DWORD written = 0;
    if (!::WriteFile(error, data, static_cast<DWORD>(length), &written, nullptr) || written == 0) {
      return;
    }
    data += written;
    length -= written;
  }
}

// Closes the process's windows, as the window goes with a crashed process elsewhere: through the
// system's default handling alone, as SDL's own may take a lock the fault holds. A window of
// another thread goes when that thread next takes its messages.
BOOL CALLBACK CloseOwnWindow(HWND window, LPARAM) {
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(window, &process);
  if (process != ::GetCurrentProcessId() || !::IsWindowVisible(window)) return TRUE;
  ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProcW));
  if (thread == ::GetCurrentThreadId()) {
    ::DestroyWindow(window);
  } else {
    ::PostMessageW(window, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

// Writes the message, then starts a fresh copy of the program that shows it in a box: the
// crashed process may hold any lock, so nothing of SDL can run here. Windows has no way for a
// process to become another program, so this one waits for the copy and then ends, and whoever
// started the game sees it end when the box is closed.
[[noreturn]] void OnFatalFault() {
  if (g_faulted.exchange(true)) ::TerminateProcess(::GetCurrentProcess(), kFaultExitCode);
  const LineDigits line(RunningLogicLine());
  g_fault_message.Write(line, WriteAll);
  if (g_window_shown && !g_box_program.empty()) {
    std::copy(line.View().begin(), line.View().end(),
              g_box_environment.begin() + g_box_line_digits);
    ::EnumWindows(CloseOwnWindow, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION copy{};
    if (::CreateProcessW(g_box_program.c_str(), g_box_command_line.data(), nullptr, nullptr, FALSE,
                         CREATE_UNICODE_ENVIRONMENT, g_box_environment.data(), nullptr, &startup,
                         &copy)) {
      ::WaitForSingleObject(copy.hProcess, INFINITE);
    }
  }
  ::TerminateProcess(::GetCurrentProcess(), kFaultExitCode);
  for (;;) {
  }
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS*) { OnFatalFault(); }

extern "C" void OnFatalSignal(int) { OnFatalFault(); }

void InstallFatalFaultHandlers() {
  // A stack overflow leaves the handler this much stack of its own.
  ULONG guarantee = 64 * 1024;
  ::SetThreadStackGuarantee(&guarantee);
  // The system's own report of a crash would stand beside the box, or before it.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  ::SetUnhandledExceptionFilter(OnUnhandledException);
  // What the C runtime raises itself (abort among them), and what a program raises.
  for (int signal_number : {SIGSEGV, SIGILL, SIGFPE, SIGABRT}) {
    std::signal(signal_number, OnFatalSignal);
  }
}

}  // namespace

StopSignals::StopSignals() {
  if (g_stop_live) return;
  g_run_over = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  if (const HANDLE made = ::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    g_session_thread = std::thread(WatchSession, made);
    ::WaitForSingleObject(made, INFINITE);
    ::CloseHandle(made);
  }
  g_stop_live = true;
}

StopSignals::~StopSignals() {
  if (!g_stop_live) return;
  StopWakingEventWaits();
  if (g_run_over != nullptr) ::SetEvent(g_run_over);
  ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  if (g_session_thread.joinable()) {
    if (g_session_window != nullptr) ::PostMessageW(g_session_window, WM_CLOSE, 0, 0);
    g_session_thread.join();
    g_session_window = nullptr;
  }
  if (g_run_over != nullptr) ::CloseHandle(g_run_over);
  g_run_over = nullptr;
  g_stop_live = false;
}

bool StopSignals::Requested() { return g_stop_requested; }

void StopSignals::WakeEventWaits() {
  std::lock_guard lock(g_wake_mutex);
  g_wake = g_stop_live;
}

void StopSignals::StopWakingEventWaits() {
  std::lock_guard lock(g_wake_mutex);
  g_wake = false;
}

void LetStopsEndProcess() { g_stops_end_process = true; }

void HandleFatalFaults(const ScreenTexts& texts, const std::string& program_name, int, char**) {
  g_fault_message.Prepare(texts, program_name);
  PrepareFaultBox();
  InstallFatalFaultHandlers();
}

void SetWindowShown(bool shown) { g_window_shown = shown; }

}  // namespace screen

// The portable half of the start-up: running the logic and reporting a fault.
#include "screen/RunLogic.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>

#include "screen/Fault.h"

namespace screen {
namespace {

// What a fault's report needs while the logic runs; lock-free, so a signal handler may read it.
std::atomic<const Screen*> g_screen{nullptr};
std::atomic<Backend*> g_backend{nullptr};
// Kept at namespace scope because a terminate handler takes no arguments and Report has to find
// them here.
std::string g_program;
ScreenTexts g_texts;

void Report() {
  const std::string message = FaultMessage(g_texts, g_program, RunningLogicLine());
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fflush(stderr);
  // The backend is null until RunLogic has stored it; a fault before that reaches stderr alone.
  if (Backend* backend = g_backend.load()) backend->ShowFault(message);
}

[[noreturn]] void OnTerminate() {
  Report();
  // Ends the process at once, without static destructors or atexit handlers; a terminate handler
  // must not return.
  std::_Exit(kFaultExitCode);
}

}  // namespace

std::string ProgramName(int argc, char** argv, std::string_view fallback_name) {
  if (argc < 1 || argv == nullptr || argv[0] == nullptr || argv[0][0] == '\0') {
    return std::string(fallback_name);
  }
  // Only the last extension goes: "/opt/hanoi.exe" gives "hanoi", "a.b.exe" gives "a.b". A path
  // ending in a slash has an empty stem, so the fallback is used.
  std::string name = std::filesystem::path(argv[0]).stem().string();
  return name.empty() ? std::string(fallback_name) : name;
}

unsigned RunningLogicLine() {
  const Screen* screen = g_screen.load();
  return screen != nullptr ? screen->LastLogicLine() : 0;
}

int RunLogic(Backend& backend, std::string_view program, const ScreenTexts& texts,
             const std::function<void(Screen&)>& logic) {
  // Filled before OnTerminate is installed, since Report reads both.
  g_program = std::string(program);
  g_texts = texts;
  const auto previous_terminate = std::set_terminate(OnTerminate);
  auto screen = std::make_unique<Screen>(backend);
  g_backend.store(&backend);
  g_screen.store(screen.get());
  int exit_code = 0;
  try {
    logic(*screen);
  } catch (const ProgramEnd&) {
  } catch (...) {
    // Runs while g_screen is still set; once that is cleared the line would read as 0.
    Report();
    exit_code = kFaultExitCode;
  }
  // Cleared before `screen` is destroyed on return, so RunningLogicLine never follows a dangling
  // pointer.
  g_screen.store(nullptr);
  g_backend.store(nullptr);
  std::set_terminate(previous_terminate);
  return exit_code;
}

}  // namespace screen

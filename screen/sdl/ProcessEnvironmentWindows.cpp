// What the desktop program asks of Windows beside SDL.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "screen/sdl/ProcessEnvironment.h"
#include "screen/sdl/SystemLanguage.h"

// Windows 10 1803's flag, which mingw-w64 10's headers do not have yet.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace screen {
namespace {

// A timer that sleeps to a tenth of a millisecond, where the system's own timer would round
// each sleep up to its tick of up to 15.6 ms; null where the system has none (before Windows
// 10 1803), and the standard library's sleep then does.
HANDLE PreciseTimer() {
  static const HANDLE timer = ::CreateWaitableTimerExW(
      nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  return timer;
}

}  // namespace

void SleepUntilTime(TimePoint when) {
  // A due time relative to now, in units of 100 ns and negative; each wake-up looks again, as
  // the wait may end early.
  for (;;) {
    const auto left = when - std::chrono::steady_clock::now();
    if (left <= TimePoint::duration::zero()) return;
    const HANDLE timer = PreciseTimer();
    if (timer == nullptr) {
      std::this_thread::sleep_until(when);
      return;
    }
    const auto units =
        (std::chrono::duration_cast<std::chrono::nanoseconds>(left).count() + 99) / 100;
    LARGE_INTEGER due{};
    due.QuadPart = -static_cast<LONGLONG>(units);
    if (!::SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
      std::this_thread::sleep_until(when);
      return;
    }
    ::WaitForSingleObject(timer, INFINITE);
  }
}

bool WindowSystemFillsScreen() { return true; }

void PrepareOutsideServices(std::chrono::milliseconds) {}  // the bus and the daemon are POSIX's

void PrepareStandardStreams() {
  // The C runtime would write each line break of a text stream as CR LF, and a CR LF of the
  // message as CR CR LF.
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

bool ChooseWindowSystem(const std::string&, std::string_view) {
  // Windows has one window system, always there, and names a window's program by the
  // executable.
  return true;
}

void SayNoWindow(const std::string& program_name, const std::string& reason) {
  std::fprintf(stderr, "%s: cannot open a window: %s\n", program_name.c_str(), reason.c_str());
}

std::optional<std::string> TakeEnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  std::string copy(value);
  // The C runtime frees the value it held: the copy is what remains of it.
  ::_putenv_s(name, "");
  return copy;
}

std::vector<std::string> SystemLanguages() {
  // The interface language's name, as "ja-JP" or "en-US": ASCII letters and hyphens.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID language = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (::LCIDToLocaleName(language, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
  std::string ascii;
  for (const wchar_t* c = name; *c != L'\0'; ++c) {
    ascii += *c < 0x80 ? static_cast<char>(*c) : '?';
  }
  std::string code = LocaleLanguage(ascii);
  if (code.empty()) return {};
  return {code};
}

}  // namespace screen

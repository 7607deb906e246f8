// What the desktop program asks of a POSIX system beside SDL.
#include <SDL.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "screen/sdl/ProcessEnvironment.h"
#include "screen/sdl/SystemLanguage.h"

namespace screen {
namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

void SleepUntilTime(TimePoint when) {
  // steady_clock is CLOCK_MONOTONIC: an absolute sleep on it neither drifts nor restarts.
  const auto since_epoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
  timespec until{};
  until.tv_sec = static_cast<time_t>(seconds.count());
  until.tv_nsec = static_cast<long>((since_epoch - seconds).count());
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

void PrepareStandardStreams() {}  // a stream is bytes already

// Picks the window systems the environment names, X11 first when it names both: there the
// software renderer draws into plain shared memory, where Wayland needs a GPU context (see
// CreatePictureRenderer). Without a display SDL would fall back to drivers that draw nowhere,
// and a game nobody can see would wait for keys forever; trying one that is not there only
// adds its own complaints to ours. Whoever names a driver in SDL_VIDEODRIVER gets it as asked.
bool ChooseWindowSystem(const std::string& program_name, std::string_view app_id) {
  if (!app_id.empty()) {
    // The app id of a window on Wayland. SDL 2.26 reads it from the environment alone, and
    // one the player has set there stays. X11 names the window's class after the executable,
    // as the menu entry expects there.
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", std::string(app_id).c_str(), 0);
  }
  if (Set("SDL_VIDEODRIVER")) return true;
  const bool x11 = Set("DISPLAY"), wayland = Set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    std::fprintf(stderr,
                 "%s: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n",
                 program_name.c_str());
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland");
  return true;
}

// Names the display of the window system SDL went for, or before it has one, the first
// that was tried.
void SayNoWindow(const std::string& program_name, const std::string& reason) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool wayland = driver != nullptr ? std::string_view(driver) == "wayland" : !Set("DISPLAY");
  const char* display = std::getenv(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
  std::fprintf(stderr, "%s: cannot open a window on display %s: %s\n", program_name.c_str(),
               display != nullptr ? display : "?", reason.c_str());
}

std::optional<std::string> TakeEnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  std::string copy(value);
  ::unsetenv(name);
  return copy;
}

std::vector<std::string> SystemLanguages() {
  return MessagesLanguages([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

}  // namespace screen

// The game in its window, noting when keys arrive, frames are presented and waits begin, for
// scripts/measure.py.
//
// It starts SDL the way screen::RunProgram does (same hints, same video and audio set-up,
// the same stop signals) but with a backend that timestamps the window's work. Each line
// of the log is a letter and a CLOCK_MONOTONIC time in nanoseconds:
//   M  main began
//   K  a PumpEvents or WaitEvents call returned having put keys into the buffer
//   P  a Present returned
//   W  a WaitEvents call began: the game has nothing left to do until a key comes
// and, to show where start-up and exit spend their time:
//   V  SDL's video was up    A  SDL's audio was up    B  the window and renderer were made
//   Q  the game ended         D  the window was gone   E  SDL was shut down
// The log goes to the file named by HANOI_MEASURE_LOG (stderr when unset).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "game/Game.h"
#include "screen/Screen.h"
#include "screen/sdl/SdlBackend.h"

namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::FILE* g_log = stderr;

void Note(char what) { std::fprintf(g_log, "%c %lld\n", what, MonotonicNs()); }

class MeasuredBackend : public screen::SdlBackend {
 public:
  using SdlBackend::SdlBackend;

  screen::EventResult PumpEvents(screen::KeyBuffer& keys) override {
    const std::size_t before = keys.Size();
    const screen::EventResult result = SdlBackend::PumpEvents(keys);
    if (keys.Size() > before) Note('K');
    return result;
  }

  screen::EventResult WaitEvents(screen::KeyBuffer& keys) override {
    Note('W');
    std::fflush(g_log);  // the game is idle now: writing costs no measured time
    const std::size_t before = keys.Size();
    const screen::EventResult result = SdlBackend::WaitEvents(keys);
    if (keys.Size() > before) Note('K');
    return result;
  }

  void Present(const screen::Picture& picture) override {
    SdlBackend::Present(picture);
    Note('P');
  }
};

}  // namespace

int main(int argc, char** argv) {
  const long long main_began = MonotonicNs();
  if (const char* path = std::getenv("HANOI_MEASURE_LOG")) {
    if (std::FILE* file = std::fopen(path, "w")) g_log = file;
  }
  std::fprintf(g_log, "M %lld\n", main_began);

  const std::string name =
      argc > 0 ? std::filesystem::path(argv[0]).stem().string() : std::string("hanoi_measured");
  screen::StopSignals stop_signals;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, name.c_str());
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && (wayland == nullptr || wayland[0] == '\0')) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), SDL_GetError());
    return 1;
  }
  Note('V');
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  Note('A');
  {
    auto backend = std::make_unique<MeasuredBackend>(name);
    Note('B');
    auto scr = std::make_unique<screen::Screen>(*backend);
    SDL_StartTextInput();
    try {
      game::Game game(*scr);
      game.GameMain();
    } catch (const screen::ProgramEnd&) {
      Note('Q');
    }
    scr.reset();
    backend.reset();
    Note('D');
  }
  SDL_Quit();
  Note('E');
  std::fflush(g_log);
  return 0;
}

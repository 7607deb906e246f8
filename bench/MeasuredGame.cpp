// The game in its window, noting when keys arrive, frames are presented and waits begin, for
// scripts/measure.py.
//
// It is the game's own start-up (screen::RunProgram) with a backend around SDL's that
// timestamps the window's work. Each line of the log is a letter and a CLOCK_MONOTONIC time in
// nanoseconds:
//   M  main began
//   K  a PumpEvents or WaitEvents call returned having handed over input (keys, requests)
//   P  a Present returned
//   W  a WaitEvents call began: the game has nothing left to do until a key comes
// and, to show where start-up and exit spend their time:
//   A  SDL's video and audio were up   B  the window and renderer were made
//   Q  the game ended                  E  the start-up returned: SDL was shut down
// The log goes to the file named by HANOI_MEASURE_LOG (stderr when unset).
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/PlayGame.h"
#include "screen/Screen.h"
#include "screen/sdl/SdlBackend.h"
#include "screen/sdl/StartUp.h"

namespace {

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::FILE* g_log = stderr;

void Note(char what) { std::fprintf(g_log, "%c %lld\n", what, MonotonicNs()); }

// Passes input on to the screen services, noting that some came.
class NotingInbox : public screen::Inbox {
 public:
  explicit NotingInbox(screen::Inbox& inner) : inner_(inner) {}
  void Push(char32_t key) override {
    inner_.Push(key);
    got_input = true;
  }
  void Ask(const screen::Request& request) override {
    inner_.Ask(request);
    got_input = true;
  }
  bool got_input = false;

 private:
  screen::Inbox& inner_;
};

// Any backend, with the moments of its work noted.
class MeasuringBackend : public screen::Backend {
 public:
  explicit MeasuringBackend(std::unique_ptr<screen::Backend> inner) : inner_(std::move(inner)) {}

  screen::EventResult PumpEvents(screen::Inbox& inbox) override {
    NotingInbox noting(inbox);
    const screen::EventResult result = inner_->PumpEvents(noting);
    if (noting.got_input) Note('K');
    return result;
  }

  screen::EventResult WaitEvents(screen::Inbox& inbox, screen::TimePoint until) override {
    Note('W');
    std::fflush(g_log);  // the game is idle now: writing costs no measured time
    NotingInbox noting(inbox);
    const screen::EventResult result = inner_->WaitEvents(noting, until);
    if (noting.got_input) Note('K');
    return result;
  }

  void Present(const screen::Picture& picture, screen::Rows changed) override {
    inner_->Present(picture, changed);
    Note('P');
  }

  void PlayTone() override { inner_->PlayTone(); }
  screen::TimePoint Now() override { return inner_->Now(); }
  void SleepUntil(screen::TimePoint when) override { inner_->SleepUntil(when); }
  void SetPointerShape(screen::PointerShape shape) override { inner_->SetPointerShape(shape); }
  void ShowFault(const std::string& message) override { inner_->ShowFault(message); }
  screen::WordsSink* Words() override { return inner_->Words(); }

 private:
  std::unique_ptr<screen::Backend> inner_;
};

}  // namespace

int main(int argc, char** argv) {
  const long long main_began = MonotonicNs();
  if (const char* path = std::getenv("HANOI_MEASURE_LOG")) {
    if (std::FILE* file = std::fopen(path, "w")) g_log = file;
  }
  std::fprintf(g_log, "M %lld\n", main_began);

  const int exit_code = screen::RunProgram(
      argc, argv, app::WindowedProgram(),
      [](screen::Screen& scr) {
        try {
          app::PlayGame(scr);
        } catch (const screen::ProgramEnd&) {
          Note('Q');
          throw;
        }
      },
      [](const std::string& title,
         const screen::ProgramIdentity& program) -> std::unique_ptr<screen::Backend> {
        Note('A');
        auto backend = std::make_unique<MeasuringBackend>(
            std::make_unique<screen::SdlBackend>(title, program.icon, program.texts));
        Note('B');
        return backend;
      });
  Note('E');
  std::fflush(g_log);
  return exit_code;
}

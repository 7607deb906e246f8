// The screen services' backend on SDL2: the event wait and the batch around the window, the
// player's input and the bell.
#include "screen/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "screen/sdl/Signals.h"
#include "screen/sdl/ProcessEnvironment.h"

namespace screen {
namespace {

// A sleep ends on the next multiple of this on the clock. The screen services ask for about a
// millisecond at a time through a pause and catch up on their running deadline after a longer
// sleep, so the pause keeps its pace while the process wakes an eighth as often: a wake-up and
// its pump cost more than the passes of several milliseconds.
constexpr auto kSleepStep = std::chrono::milliseconds(8);

}  // namespace

SdlBackend::SdlBackend(const std::string& title, const Icon& icon, const ScreenTexts& texts)
    : title_(title),
      window_(title, icon),
      speaker_(DesktopSpeaker(title, texts.speech_language)),
      words_(speaker_ != nullptr ? std::make_unique<SpokenWords>(*speaker_, texts) : nullptr) {
  InputTranslator::IgnoreUntranslatedEvents();
  StopSignals::WakeEventWaits();
}

SdlBackend::~SdlBackend() { StopSignals::StopWakingEventWaits(); }

void SdlBackend::Present(const Picture& picture, Rows changed) {
  window_.Present(picture, changed);
}

void SdlBackend::PlayTone() { bell_.Ring(); }

TimePoint SdlBackend::Now() { return std::chrono::steady_clock::now(); }

void SdlBackend::SleepUntil(TimePoint when) {
  if (Now() >= when) return;
  const std::chrono::nanoseconds step = kSleepStep;
  const std::chrono::nanoseconds since_epoch =
      (when.time_since_epoch() + step - std::chrono::nanoseconds(1)) / step * step;
  SleepUntilTime(TimePoint(std::chrono::duration_cast<TimePoint::duration>(since_epoch)));
}

void SdlBackend::SetPointerShape(PointerShape shape) { window_.SetPointerShape(shape); }

void SdlBackend::ShowFault(const std::string& message) {
  ShowFaultBox(window_.Handle(), title_, message);
}

void ShowFaultBox(SDL_Window* parent, const std::string& title, const std::string& message) {
  LetStopsEndProcess();
  // The message ends in a line break for the console; a box shows none.
  std::string text = message;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const SDL_MessageBoxButtonData ok{
      SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
  const SDL_MessageBoxData box{
      SDL_MESSAGEBOX_ERROR, parent, title.c_str(), text.c_str(), 1, &ok, nullptr};
  int pressed = 0;
  SDL_ShowMessageBox(&box, &pressed);
}

void SdlBackend::HandlePending(Inbox& inbox, EventResult& result) {
  // One pump, then the queue: SDL_PollEvent would pump again for the call that finds it empty.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    Handle(event, inbox, result);
  }
}

EventResult SdlBackend::PumpEvents(Inbox& inbox) {
  EventResult result;
  HandlePending(inbox, result);
  Finish(result);
  bell_.QuietenWhenPlayed();
  return result;
}

bool SdlBackend::WaitForEvent(SDL_Event& event, TimePoint until) {
  for (;;) {
    const bool bell_sounds = bell_.Sounding();
    const TimePoint wake = bell_sounds ? std::min(until, bell_.End()) : until;
    if (wake == TimePoint::max()) {
      if (SDL_WaitEvent(&event) != 0) return true;
      SDL_Delay(10);  // the wait itself failed: do not spin
      return false;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - Now()).count();
    if (left > 0 || bell_sounds) {
      // A bell's end just passed still gets a millisecond: the device may be late.
      const int timeout = static_cast<int>(std::clamp<long long>(left, 1, 1000));
      if (SDL_WaitEventTimeout(&event, timeout)) return true;
    }
    bell_.QuietenWhenPlayed();
    if (Now() >= until) return false;
  }
}

EventResult SdlBackend::WaitEvents(Inbox& inbox, TimePoint until) {
  EventResult result;
  SDL_Event event;
  // A stop that came before the wait has already posted its event or set the flag.
  if (!StopSignals::Requested() && WaitForEvent(event, until)) Handle(event, inbox, result);
  HandlePending(inbox, result);
  Finish(result);
  bell_.QuietenWhenPlayed();
  return result;
}

void SdlBackend::Finish(EventResult& result) {
  if (window_.TakeLostContents()) {
    // The texture still holds the last picture: showing it again here is enough, and the
    // screen services need not send the same frame twice. Only a lost texture needs one.
    if (window_.HasPicture()) {
      window_.Redraw();
    } else {
      result.repaint = true;
    }
  }
  if (StopSignals::Requested()) result.quit = true;
}

void SdlBackend::Handle(const SDL_Event& event, Inbox& inbox, EventResult& result) {
  if (input_.Translate(event, inbox)) return;
  switch (event.type) {
    case SDL_QUIT:
      result.quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          result.quit = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          window_.NoteLostContents();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      window_.NoteLostContents();
      break;
    case SDL_RENDER_DEVICE_RESET:
      window_.RemakeTexture();  // the old texture went with the device
      window_.NoteLostContents();
      break;
    default:
      break;
  }
}

}  // namespace screen

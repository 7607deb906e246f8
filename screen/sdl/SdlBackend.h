// The window, keys and bell of the screen services on SDL2.
#pragma once

#include <memory>
#include <string>

#include "screen/Backend.h"
#include "screen/RunLogic.h"
#include "screen/sdl/Bell.h"
#include "screen/sdl/InputTranslator.h"
#include "screen/sdl/Speech.h"
#include "screen/sdl/Window.h"

struct SDL_Window;
union SDL_Event;

namespace screen {

// The fault's message in an error box with one OK button, titled `title`, owned by `parent`
// when there is one; returns when the player has closed it. A stop request meanwhile ends the
// process at once.
void ShowFaultBox(SDL_Window* parent, const std::string& title, const std::string& message);

// The screen services' backend on SDL2: the window, the player's input and the bell, with the
// stop requests waking its event wait while it lives; and where the system has a speech
// service, the picture's words spoken (F3 turns speech on and off, F4 says the board again).
class SdlBackend : public Backend {
 public:
  // Opens the window, titled `title` and bearing `icon` (if it is one), and, when SDL's audio
  // is up, the sound device. SDL's video must be initialised; throws std::runtime_error with
  // SDL's reason when no window can be made.
  SdlBackend(const std::string& title, const Icon& icon, const ScreenTexts& texts);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  EventResult PumpEvents(Inbox& inbox) override;
  EventResult WaitEvents(Inbox& inbox, TimePoint until) override;
  void Present(const Picture& picture, Rows changed) override;
  void PlayTone() override;
  TimePoint Now() override;
  // Sleeps on to the next multiple of a few milliseconds on the clock after `when`: fewer,
  // longer sleeps, after which the screen services catch up on their running deadline.
  void SleepUntil(TimePoint when) override;
  // The system's hand or arrow.
  void SetPointerShape(PointerShape shape) override;
  // The box is owned by the window and bears its title.
  void ShowFault(const std::string& message) override;
  // The words spoken, where the system has a speech service.
  WordsSink* Words() override { return words_.get(); }

 private:
  // Asks the window system for its events once and handles every one queued.
  void HandlePending(Inbox& inbox, EventResult& result);
  void Handle(const SDL_Event& event, Inbox& inbox, EventResult& result);
  // After a batch: redraws when the window asked for it, and notes a stop request.
  void Finish(EventResult& result);
  // Blocks until an event comes (true) or `until` (false); while a bell sounds, wakes when it
  // is over to quieten.
  bool WaitForEvent(SDL_Event& event, TimePoint until);

  std::string title_;
  PictureWindow window_;
  std::unique_ptr<Speaker> speaker_;    // the system's speech service, or null
  std::unique_ptr<SpokenWords> words_;  // what it says, while there is one
  InputTranslator input_{window_, words_.get()};
  Bell bell_;
};

}  // namespace screen

// The window, keys and bell of the screen services on SDL2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/Backend.h"
#include "screen/Letterbox.h"
#include "screen/Program.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace screen {

// Turns SIGINT and SIGTERM into a quit that reaches the screen services promptly, even
// while they block in the window system's event wait. SDL's own handlers only note the
// signal for the next poll and leave a blocked wait asleep, so these replace them: the
// handler writes to a pipe, and a watcher thread posts a quit event, which wakes the wait.
// One at a time; it lives across the whole run.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Whether a stop signal has arrived since the start.
  static bool Requested();
};

// The renderer of the game's picture: SDL's software renderer where the window system gives
// a window a surface of its own (X11). A 640 x 400 picture that changes a few times a second
// needs no GPU: scaled in software it is presented in about a millisecond, the renderer
// starts in well under one (a GPU context takes ~100 ms), and no graphics driver is loaded
// into the process. Elsewhere (Wayland) the first renderer that works; null when none does,
// with SDL's reason.
SDL_Renderer* CreatePictureRenderer(SDL_Window* window);

// The fault's message in an error box with one OK button, titled `title`, owned by `parent`
// when there is one; returns when the player has closed it. A stop signal meanwhile ends the
// process at once.
void ShowFaultBox(SDL_Window* parent, const std::string& title, const std::string& message);

class SdlBackend : public Backend {
 public:
  // Opens the window, titled `title` and bearing `icon` (if it is one), and, when SDL's audio
  // is up, the sound device. SDL's video must be initialised; throws std::runtime_error with
  // SDL's reason when no window can be made.
  SdlBackend(const std::string& title, const Icon& icon);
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

 private:
  // Asks the window system for its events once and handles every one queued.
  void HandlePending(Inbox& inbox, EventResult& result);
  void Handle(const SDL_Event& event, Inbox& inbox, EventResult& result);
  void HandleKeyDown(const SDL_Event& event, Inbox& inbox);
  void HandleText(const char* text, Inbox& inbox);
  // A touch: a press of the primary button where the finger came down.
  void HandleFinger(const SDL_Event& event, Inbox& inbox);
  // The point of the picture under the mouse at the window's point (x, y), or at a position
  // in the window's units.
  PicturePoint PointAt(int x, int y) const;
  PicturePoint PointAtPosition(double x, double y) const;
  void ToggleFullscreen();
  void MakeTexture();
  // Shows the last picture again in the window's current size; where its rows `rows` alone
  // can be drawn over the window's last frame, only those (none when the band is empty).
  void Redraw(Rows rows = kAllRows);
  // After a batch: redraws when the window asked for it, and notes a stop signal.
  void Finish(EventResult& result);
  // Blocks until an event comes (true) or `until` (false); while a bell sounds, wakes when it
  // is over to quieten.
  bool WaitForEvent(SDL_Event& event, TimePoint until);
  // Stops the sound device's thread once the bells queued have been played: SDL2 feeds a
  // device silence even while it is paused, which wakes the process ~90 times a second.
  void QuietenWhenPlayed();

  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* hand_ = nullptr;  // made when first shown
  SDL_Cursor* arrow_ = nullptr;
  bool has_picture_ = false;  // the texture holds a presented picture
  // The software renderer draws into the window's own surface, which keeps the last frame: a
  // frame may draw only what changed. A GPU's frame starts anew.
  bool partial_frames_ = false;
  bool redraw_ = false;      // the window lost its contents in this batch
  std::uint32_t audio_ = 0;  // 0: no sound device, the bell is silent
  std::vector<std::int16_t> bell_;
  bool audio_quiet_ = false;  // the device is locked: its thread sleeps until the next bell
  TimePoint bells_end_{};     // when the bells queued so far will have been played
  // Keypad digits are delivered from the key press; the text SDL may send for the same
  // presses must not deliver them again. Oldest first.
  std::vector<char32_t> keypad_echoes_;
};

}  // namespace screen

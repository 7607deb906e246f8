// The game's window on SDL2: the picture's texture, its presenting in the window's size, and the
// pointer's shape.
#pragma once

#include <string>

#include "screen/Backend.h"
#include "screen/Letterbox.h"
#include "screen/RunLogic.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace screen {

// The renderer of the game's picture: SDL's software renderer where the window system gives
// a window a surface of its own (X11). A 640 x 400 picture that changes a few times a second
// needs no GPU: scaled in software it is presented in about a millisecond, the renderer
// starts in well under one (a GPU context takes ~100 ms), and no graphics driver is loaded
// into the process. Elsewhere (Wayland) the first renderer that works; null when none does,
// with SDL's reason.
SDL_Renderer* CreatePictureRenderer(SDL_Window* window);

class PictureWindow {
 public:
  // Opens the window, titled `title` and bearing `icon` (if it is one), black from the first
  // moment it is seen. SDL's video must be initialised; throws std::runtime_error with SDL's
  // reason when no window can be made.
  PictureWindow(const std::string& title, const Icon& icon);
  ~PictureWindow();
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  SDL_Window* Handle() const { return window_; }

  // Takes the picture's rows `changed` into the texture and shows them.
  void Present(const Picture& picture, Rows changed);
  // Shows the last picture again in the window's current size; where its rows `rows` alone
  // can be drawn over the window's last frame, only those (none when the band is empty).
  void Redraw(Rows rows = kAllRows);
  // Whether the texture holds a presented picture.
  bool HasPicture() const { return has_picture_; }
  // A new texture after the renderer's device was lost with the old one.
  void RemakeTexture() { MakeTexture(); }
  // Notes that the window lost its contents (it is shown anew at the batch's end); true once
  // for each time it was noted.
  void NoteLostContents() { lost_contents_ = true; }
  bool TakeLostContents();

  // The point of the picture under the mouse at the window's point (x, y), or at a position
  // in the window's units, or at a fraction of the window's size (a finger's).
  PicturePoint PointAt(int x, int y) const;
  PicturePoint PointAtPosition(double x, double y) const;
  PicturePoint PointAtFraction(double x, double y) const;

  // Between a window and the whole screen; the window loses its contents.
  void ToggleFullscreen();
  // The system's hand or arrow.
  void SetPointerShape(PointerShape shape);

 private:
  void MakeTexture();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* hand_ = nullptr;  // made when first shown
  SDL_Cursor* arrow_ = nullptr;
  bool has_picture_ = false;
  // The software renderer draws into the window's own surface, which keeps the last frame: a
  // frame may draw only what changed. A GPU's frame starts anew.
  bool partial_frames_ = false;
  bool lost_contents_ = false;
  // Where no window manager fills the screen with the window, the window covers it itself, and
  // goes back to where it was and its size.
  bool covering_screen_ = false;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;
};

}  // namespace screen

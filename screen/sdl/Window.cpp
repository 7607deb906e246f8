// The game's window on SDL2: texture, letterboxed presenting and the pointer's shape.
#include "screen/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "screen/Letterbox.h"
#include "screen/sdl/ProcessEnvironment.h"

namespace screen {
namespace {

// The largest whole multiple of the plane that fits the display's usable area.
int WindowScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return std::max(1, std::min(usable.w / kPlaneWidth, usable.h / kPlaneHeight));
}

}  // namespace

SDL_Renderer* CreatePictureRenderer(SDL_Window* window) {
  // The window's surface is then plain shared memory, not a GPU texture in disguise.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
    return software;
  }
  // The window system gives windows no surface of their own (Wayland): the picture goes
  // through the first renderer that works, which scales it on the GPU. SDL's texture in
  // place of a surface would go through that renderer all the same, only after scaling the
  // picture in software and uploading four times as many pixels.
  return SDL_CreateRenderer(window, -1, 0);
}

PictureWindow::PictureWindow(const std::string& title, const Icon& icon) {
  const int scale = WindowScale();
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kPlaneWidth * scale, kPlaneHeight * scale,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ != nullptr) renderer_ = CreatePictureRenderer(window_);
  if (renderer_ == nullptr) {
    const std::string reason = SDL_GetError();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    throw std::runtime_error(reason);
  }
  SDL_SetWindowMinimumSize(window_, kPlaneWidth / 4, kPlaneHeight / 4);
  SDL_RendererInfo renderer_info{};
  partial_frames_ = SDL_GetRendererInfo(renderer_, &renderer_info) == 0 &&
                    (renderer_info.flags & SDL_RENDERER_SOFTWARE) != 0;

  if (icon.size > 0 && icon.pixels.size() == static_cast<std::size_t>(icon.size) * icon.size) {
    // SDL takes the pixels as writable; it only reads them.
    std::vector<std::uint32_t> pixels(icon.pixels.begin(), icon.pixels.end());
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            pixels.data(), icon.size, icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_ARGB8888)) {
      SDL_SetWindowIcon(window_, surface);
      SDL_FreeSurface(surface);
    }
  }

  MakeTexture();
  Redraw();  // black from the first moment the window is seen
  SDL_ShowWindow(window_);
}

PictureWindow::~PictureWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  for (SDL_Cursor* cursor : {hand_, arrow_}) {
    if (cursor != nullptr) SDL_FreeCursor(cursor);
  }
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void PictureWindow::MakeTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  has_picture_ = false;
  // The picture's words are 0xAARRGGBB with an opaque alpha: a window without alpha (RGB888,
  // 0x00RRGGBB) takes the same words as they are, where a texture with alpha would be converted
  // pixel by pixel at every frame.
  const Uint32 format = SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_RGB888
                            ? SDL_PIXELFORMAT_RGB888
                            : SDL_PIXELFORMAT_ARGB8888;
  texture_ =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, kPlaneWidth, kPlaneHeight);
  if (texture_ != nullptr) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

void PictureWindow::Redraw(Rows rows) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);  // real pixels, also on high-DPI displays
  const PixelBox box = Letterbox(w, h);
  const SDL_Rect dest{box.x, box.y, box.w, box.h};
  const int scale = dest.w / kPlaneWidth;
  if (partial_frames_ && has_picture_ && rows != kAllRows && scale >= 1 &&
      dest.w == scale * kPlaneWidth && dest.h == scale * kPlaneHeight) {
    // At a whole multiple every row of the picture is `scale` rows of the window, whatever
    // band it is drawn in: the changed rows alone are drawn again, over the window's last frame.
    if (rows.Empty()) return;
    const SDL_Rect band{0, rows.top, kPlaneWidth, rows.bottom - rows.top};
    const SDL_Rect onto{dest.x, dest.y + rows.top * scale, dest.w, band.h * scale};
    SDL_RenderCopy(renderer_, texture_, &band, &onto);
    SDL_RenderPresent(renderer_);
    return;
  }
  // A picture that fills the window covers every pixel: black goes only where it leaves bars.
  if (!has_picture_ || dest.w != w || dest.h != h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (has_picture_) SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
}

void PictureWindow::Present(const Picture& picture, Rows changed) {
  if (texture_ == nullptr) MakeTexture();
  if (!has_picture_) changed = kAllRows;  // the texture holds nothing of the picture yet
  if (texture_ != nullptr && !changed.Empty()) {
    const SDL_Rect band{0, changed.top, kPlaneWidth, changed.bottom - changed.top};
    const std::uint32_t* first = &picture[static_cast<std::size_t>(changed.top) * kPlaneWidth];
    if (SDL_UpdateTexture(texture_, &band, first, kPlaneWidth * 4) == 0) {
      has_picture_ = true;
    } else {
      changed = kAllRows;  // the texture may hold a part of the band: the window shows it all
    }
  }
  Redraw(changed);
}

bool PictureWindow::TakeLostContents() {
  const bool lost = lost_contents_;
  lost_contents_ = false;
  return lost;
}

PicturePoint PictureWindow::PointAt(int x, int y) const {
  // The mouse's point is the pixel's middle: x + 0.5 lies in the pixel x.
  return PointAtPosition(x + 0.5, y + 0.5);
}

PicturePoint PictureWindow::PointAtPosition(double x, double y) const {
  int window_w = 0, window_h = 0, output_w = 0, output_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  // The picture is letterboxed in real pixels, which a high-density display has more of.
  if (SDL_GetRendererOutputSize(renderer_, &output_w, &output_h) != 0) return kOffPicture;
  return WindowToPicture(x, y, window_w, window_h, output_w, output_h);
}

PicturePoint PictureWindow::PointAtFraction(double x, double y) const {
  int window_w = 0, window_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  return PointAtPosition(x * window_w, y * window_h);
}

void PictureWindow::ToggleFullscreen() {
  lost_contents_ = true;
  if (covering_screen_) {
    covering_screen_ = false;
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return;
  }
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  SDL_Rect screen{};
  if (!WindowSystemFillsScreen() &&
      SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
    // Nobody would answer the request for the whole screen: the window covers it itself, which
    // a window system without a manager lets it do, and the window's size stays the size SDL
    // and the picture know.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    covering_screen_ = true;
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    return;
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PictureWindow::SetPointerShape(PointerShape shape) {
  SDL_Cursor*& cursor = shape == PointerShape::kHand ? hand_ : arrow_;
  if (cursor == nullptr) {
    cursor = SDL_CreateSystemCursor(shape == PointerShape::kHand ? SDL_SYSTEM_CURSOR_HAND
                                                                 : SDL_SYSTEM_CURSOR_ARROW);
  }
  if (cursor != nullptr) SDL_SetCursor(cursor);
}

}  // namespace screen

// A bare SDL window the size of the game's, with its renderer and texture: the floor for the game's
// memory.
//
// It makes the window as screen::SdlBackend does (the largest whole multiple of 640 x 400
// that fits the usable display area, the renderer the game has on this window system, a
// 640 x 400 ARGB8888 streaming texture), presents one black picture and waits until the
// window is closed or the process is told to stop.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "screen/sdl/SdlBackend.h"

int main() {
  constexpr int kWidth = 640, kHeight = 400;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect usable{};
  int scale = 1;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    scale = std::max(1, std::min(usable.w / kWidth, usable.h / kHeight));
  }
  SDL_Window* window = SDL_CreateWindow(
      "bare_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
      kHeight * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = screen::CreatePictureRenderer(window);  // the game's own renderer
  if (renderer == nullptr) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  std::vector<Uint32> black(kWidth * kHeight, 0xFF000000u);
  SDL_UpdateTexture(texture, nullptr, black.data(), kWidth * 4);
  SDL_ShowWindow(window);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);

  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) break;
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

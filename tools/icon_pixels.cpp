// Writes the game's icon (game/Icon.h) on stdout as raw 8-bit RGBA, row by row, for
// tools/make_icons.py, which makes the icon files from it.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/Icon.h"

int main() {
  std::vector<std::uint8_t> rgba;
  for (const std::uint32_t argb : game::IconPixels()) {
    for (const int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<std::uint8_t>(argb >> shift));
  }
  if (std::fwrite(rgba.data(), 1, rgba.size(), stdout) != rgba.size() || std::fflush(stdout) != 0) {
    std::perror("icon_pixels");
    return 1;
  }
  return 0;
}

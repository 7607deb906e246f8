// The game's icon: three disks on a post, over the board's colours.
#include "game/Icon.h"

#include "game/BoardDrawing.h"
#include "screen/Palette.h"

namespace game {
namespace {

IconPicture DrawIcon() {
  IconPicture pixels{};
  // Both corners are included and nothing is clipped, so coordinates must stay within 0..31; later
  // fills cover earlier ones.
  auto fill = [&pixels](int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) pixels[y * kIconSize + x] = screen::kPalette[colour];
  };
  fill(0, 0, 31, 31, kBoardColour);
  fill(2, 26, 29, 29, kPostColour);  // base
  fill(14, 4, 17, 25, kPostColour);  // post
  const int half_widths[] = {13, 10, 7};
  for (int level = 0; level < 3; ++level) {
    // Level 0 takes rows 20..25, resting on the base at 26; level 2 starts at row 8, leaving post
    // rows 4..7 showing.
    const int top = 20 - 6 * level;
    const int half = half_widths[level];
    fill(16 - half, top, 15 + half, top + 5, kDiskOutline);
    // One pixel smaller on each side, so the fill before it stays visible as the outline.
    fill(17 - half, top + 1, 14 + half, top + 4, kDiskAtRest);
  }
  return pixels;
}

}  // namespace

const IconPicture& IconPixels() {
  // Drawn on the first call, then reused.
  static const IconPicture pixels = DrawIcon();
  return pixels;
}

}  // namespace game

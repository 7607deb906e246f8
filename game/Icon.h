// The game's icon: a small tower, drawn by the game for its window and its icon files.
#pragma once

#include <array>
#include <cstdint>

namespace game {

inline constexpr int kIconSize = 32;

// kIconSize x kIconSize pixels as 0xAARRGGBB, row by row.
using IconPicture = std::array<std::uint32_t, kIconSize * kIconSize>;

// The icon in the board's colours; the same array for the whole run.
const IconPicture& IconPixels();

}  // namespace game

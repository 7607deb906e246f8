// The window's icon: a small tower, drawn by the program.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

inline constexpr int kIconSize = 32;

// kIconSize x kIconSize pixels as 0xAARRGGBB, in the game's palette.
std::array<std::uint32_t, kIconSize * kIconSize> IconPixels();

}  // namespace screen

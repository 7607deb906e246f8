// The fixed 16-colour palette, as 0xAARRGGBB.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

inline constexpr std::array<std::uint32_t, 16> kPalette = {
    0xFF000000, 0xFF000080, 0xFF008000, 0xFF008080,  // 0 black, 1 navy, 2 green, 3 teal
    0xFF800000, 0xFF800080, 0xFF808000, 0xFFC0C0C0,  // 4 maroon, 5 purple, 6 olive, 7 silver
    0xFF808080, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF,  // 8 grey, 9 blue, 10 lime, 11 aqua
    0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF,  // 12 red, 13 fuchsia, 14 yellow, 15 white
};

// Any whole number names a palette entry: only its low four bits count.
constexpr std::uint8_t ColourIndex(int colour) { return static_cast<std::uint8_t>(colour & 15); }

}  // namespace screen

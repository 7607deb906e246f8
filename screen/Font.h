// The glyphs of the text plane: 8 x 16 for one-column characters, 16 x 16 for two-column ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace screen {

struct Glyph {
  char32_t code;
  std::uint8_t width;                  // 8 or 16 points
  std::array<std::uint16_t, 16> rows;  // row 0 at the top; bit 15 is the leftmost point
};

// The generated table, sorted by code (tools/make_font.py writes FontData.cpp).
std::span<const Glyph> AllGlyphs();

// The glyph of `code`, or nullptr when the font has none.
const Glyph* FindGlyph(char32_t code);

}  // namespace screen

// Composing the picture: the drawing plane through the palette, the text plane's glyphs on top.
#pragma once

#include <array>
#include <cstdint>

#include "screen/Planes.h"

namespace screen {

// 640 x 400 pixels, row by row, one 32-bit word each.
using Picture = std::array<std::uint32_t, kPlaneWidth * kPlaneHeight>;

// How a pixel of a picture holds its colour: the layout that a backend's window takes as it is.
enum class PixelFormat {
  kArgbWords,  // the word 0xAARRGGBB
  kRgbaBytes,  // the bytes R, G, B, A in memory order, as a canvas's image data holds them
};

// A band of the picture's rows, from `top` to just before `bottom`; empty when bottom <= top.
struct Rows {
  int top = 0;
  int bottom = kPlaneHeight;

  bool Empty() const { return bottom <= top; }
  // The smallest band that holds both.
  Rows With(Rows other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return {top < other.top ? top : other.top, bottom > other.bottom ? bottom : other.bottom};
  }
  friend bool operator==(const Rows&, const Rows&) = default;
};

inline constexpr Rows kAllRows{0, kPlaneHeight};
inline constexpr Rows kNoRows{0, 0};

// Text has no background: only the set points of a glyph are drawn, in its cell's colour. Only
// the rows of `rows` (clipped to the picture) are composed; the others are left as they are.
void Compose(const DrawingPlane& drawing, const TextPlane& text, Picture& picture,
             PixelFormat format = PixelFormat::kArgbWords, Rows rows = kAllRows);

}  // namespace screen

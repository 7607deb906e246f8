// Composing the picture: the drawing plane through the palette, the text plane's glyphs on top.
#pragma once

#include <array>
#include <cstdint>

#include "screen/Planes.h"

namespace screen {

// 640 x 400 pixels as 0xAARRGGBB, row by row.
using Picture = std::array<std::uint32_t, kPlaneWidth * kPlaneHeight>;

// Text has no background: only the set points of a glyph are drawn, in its cell's colour.
void Compose(const DrawingPlane& drawing, const TextPlane& text, Picture& picture);

}  // namespace screen

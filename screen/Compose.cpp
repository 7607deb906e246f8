// Composing the picture from the planes.
#include "screen/Compose.h"

#include <algorithm>
#include <bit>

#include "screen/Font.h"
#include "screen/Palette.h"

namespace screen {
namespace {

// The palette as words whose bytes lie in memory as R, G, B, A, on a machine of either order.
constexpr std::array<std::uint32_t, 16> InRgbaBytes(const std::array<std::uint32_t, 16>& argb) {
  std::array<std::uint32_t, 16> rgba{};
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const std::uint32_t c = argb[i];
    const std::uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF, a = c >> 24;
    rgba[i] = std::endian::native == std::endian::little ? a << 24 | b << 16 | g << 8 | r
                                                         : r << 24 | g << 16 | b << 8 | a;
  }
  return rgba;
}

constexpr std::array<std::uint32_t, 16> kPaletteInRgbaBytes = InRgbaBytes(kPalette);

}  // namespace

void Compose(const DrawingPlane& drawing, const TextPlane& text, Picture& picture,
             PixelFormat format, Rows rows) {
  const int first = std::max(rows.top, 0), end = std::min(rows.bottom, kPlaneHeight);
  if (first >= end) return;
  const std::array<std::uint32_t, 16>& palette =
      format == PixelFormat::kRgbaBytes ? kPaletteInRgbaBytes : kPalette;
  for (std::size_t i = static_cast<std::size_t>(first) * kPlaneWidth,
                   last = static_cast<std::size_t>(end) * kPlaneWidth;
       i < last; ++i) {
    picture[i] = palette[drawing.points[i] & 15];
  }
  for (int row = 0; row < kRows; ++row) {
    const int top = RowTop(row);
    // The glyphs' lines inside the band.
    const int from = std::max(first - top, 0), to = std::min(end - top, kGlyphHeight);
    if (from >= to) continue;
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = text.At(column, row);
      if (cell.kind != CellKind::kNarrow && cell.kind != CellKind::kWideHead) continue;
      const Glyph* glyph = FindGlyph(cell.ch);
      if (glyph == nullptr) continue;
      // A glyph wider than its cells (a narrow cell given a wide glyph) is cut at the cells.
      const int width = cell.kind == CellKind::kWideHead ? 2 * kColumnWidth : kColumnWidth;
      const int shown = glyph->width < width ? glyph->width : width;
      const std::uint32_t colour = palette[cell.colour & 15];
      std::uint32_t* line =
          &picture[static_cast<std::size_t>(top + from) * kPlaneWidth + column * kColumnWidth];
      for (int r = from; r < to; ++r, line += kPlaneWidth) {
        const std::uint16_t bits = glyph->rows[static_cast<std::size_t>(r)];
        if (bits == 0) continue;
        for (int b = 0; b < shown; ++b) {
          if (bits & (0x8000u >> b)) line[b] = colour;
        }
      }
    }
  }
}

}  // namespace screen

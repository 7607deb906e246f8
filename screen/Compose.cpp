// Composing the picture from the planes.
#include "screen/Compose.h"

#include "screen/Font.h"
#include "screen/Palette.h"

namespace screen {

void Compose(const DrawingPlane& drawing, const TextPlane& text, Picture& picture) {
  for (std::size_t i = 0; i < picture.size(); ++i) {
    picture[i] = kPalette[drawing.points[i] & 15];
  }
  for (int row = 0; row < kRows; ++row) {
    const int top = RowTop(row);
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = text.At(column, row);
      if (cell.kind != CellKind::kNarrow && cell.kind != CellKind::kWideHead) continue;
      const Glyph* glyph = FindGlyph(cell.ch);
      if (glyph == nullptr) continue;
      // A glyph wider than its cells (a narrow cell given a wide glyph) is cut at the cells.
      const int width = cell.kind == CellKind::kWideHead ? 2 * kColumnWidth : kColumnWidth;
      const int shown = glyph->width < width ? glyph->width : width;
      const std::uint32_t colour = kPalette[cell.colour & 15];
      std::uint32_t* line =
          &picture[static_cast<std::size_t>(top) * kPlaneWidth + column * kColumnWidth];
      for (int r = 0; r < kGlyphHeight; ++r, line += kPlaneWidth) {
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

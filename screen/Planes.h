// The two planes of the screen as plain data: 640 x 400 colour indices and 80 x 24 text cells.
#pragma once

#include <array>
#include <cstdint>

namespace screen {

inline constexpr int kPlaneWidth = 640;
inline constexpr int kPlaneHeight = 400;
inline constexpr int kColumns = 80;
inline constexpr int kRows = 24;
inline constexpr int kColumnWidth = 8;  // plane points per text column
inline constexpr int kGlyphHeight = 16;

// Top plane row of text row `row`: round(row * 400 / 24), so the 24 rows share
// the 400 points equally and the grid covers the drawing plane exactly.
constexpr int RowTop(int row) { return (row * kPlaneHeight + kRows / 2) / kRows; }

// Every point holds a colour index 0..15.
struct DrawingPlane {
  std::array<std::uint8_t, kPlaneWidth * kPlaneHeight> points{};

  std::uint8_t At(int x, int y) const { return points[y * kPlaneWidth + x]; }
};

enum class CellKind : std::uint8_t {
  kEmpty,     // shows the drawing behind it
  kNarrow,    // a one-column character
  kWideHead,  // left half of a two-column character; holds the glyph
  kWideTail,  // right half of a two-column character; drawn by its head
};

struct Cell {
  char32_t ch = 0;
  std::uint8_t colour = 0;
  CellKind kind = CellKind::kEmpty;

  friend bool operator==(const Cell&, const Cell&) = default;
};

struct TextPlane {
  std::array<Cell, kColumns * kRows> cells{};

  const Cell& At(int column, int row) const { return cells[row * kColumns + column]; }
  Cell& At(int column, int row) { return cells[row * kColumns + column]; }
};

}  // namespace screen

// Plain readings of the screen's two planes for tests: rows and cells of the text as UTF-8, the
// whole text plane, a hash of the drawing, and boxes of one colour.
#pragma once

#include <cstdint>
#include <string>

#include "screen/Screen.h"
#include "screen/Text.h"

namespace testing_support {

// The text of `width` columns starting at `column` (which must start a character); an empty
// cell reads as a blank.
inline std::string Cells(const screen::Screen& screen, int column, int row, int width) {
  std::string line;
  for (int c = column; c < column + width; ++c) {
    const screen::Cell& cell = screen.Text().At(c, row);
    if (cell.kind == screen::CellKind::kEmpty) line += ' ';
    if (cell.kind == screen::CellKind::kNarrow || cell.kind == screen::CellKind::kWideHead) {
      screen::AppendUtf8(line, cell.ch);
    }
  }
  return line;
}

// A row of the text plane as UTF-8.
inline std::string Row(const screen::Screen& screen, int row) {
  return Cells(screen, 0, row, screen::kColumns);
}

// The whole text plane, one line per row with trailing blanks cut.
inline std::string TextDump(const screen::Screen& screen) {
  std::string dump;
  for (int row = 0; row < screen::kRows; ++row) {
    std::string line = Row(screen, row);
    line.erase(line.find_last_not_of(' ') + 1);
    dump += line + '\n';
  }
  return dump;
}

inline std::uint64_t DrawingHash(const screen::Screen& screen) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (std::uint8_t point : screen.Drawing().points) hash = (hash ^ point) * 1099511628211ull;
  return hash;
}

// True when every point of the rectangle (corners included) has `colour`.
inline bool BoxIs(const screen::Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (screen.Drawing().At(x, y) != colour) return false;
  return true;
}

}  // namespace testing_support

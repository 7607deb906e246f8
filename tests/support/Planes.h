// Plain readings of the screen's two planes for tests: rows and cells of the text as UTF-8, the
// whole text plane, a hash of the drawing, boxes of one colour, and the planes' own rules.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "screen/Planes.h"
#include "screen/Screen.h"
#include "screen/Text.h"

namespace testing_support {

// A character as U+XXXX, for the message of a failing check.
inline std::string CodePoint(char32_t ch) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
  return buf;
}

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

// The rules the planes keep whatever is drawn or printed, which a write outside a plane or a
// cell would break. Each gives the first rule broken, or "" when all hold.

// Every point holds a colour index.
inline std::string DrawingFault(const screen::Screen& screen) {
  const auto& points = screen.Drawing().points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i] > 15)
      return "point (" + std::to_string(i % screen::kPlaneWidth) + ", " +
             std::to_string(i / screen::kPlaneWidth) + ") holds " + std::to_string(points[i]);
  }
  return "";
}

// Every cell is whole: an empty one blank, a character of its own width in a colour of the
// palette, a full-width character's two halves side by side and alike; and the cursor stands on
// the grid or just past it.
inline std::string TextFault(const screen::Screen& screen) {
  using screen::CellKind;
  using std::to_string;
  const screen::Cell* cells = screen.Text().cells.data();  // row by row
  for (int i = 0; i < screen::kColumns * screen::kRows; ++i) {
    const screen::Cell& cell = cells[i];
    const int column = i % screen::kColumns;
    auto where = [&] {
      return "cell (" + to_string(column) + ", " + to_string(i / screen::kColumns) + ")";
    };
    if (cell.colour > 15) return where() + " has colour " + to_string(cell.colour);
    switch (cell.kind) {
      case CellKind::kEmpty:
        if (cell.ch != 0 || cell.colour != 0) return where() + " is empty but not blank";
        break;
      case CellKind::kNarrow:
        if (screen::ColumnWidth(cell.ch) != 1) return where() + " holds a wide character alone";
        break;
      case CellKind::kWideHead:
        if (screen::ColumnWidth(cell.ch) != 2) return where() + " holds a narrow character as wide";
        if (column + 1 == screen::kColumns || cells[i + 1].kind != CellKind::kWideTail ||
            cells[i + 1].ch != cell.ch || cells[i + 1].colour != cell.colour)
          return where() + " is a left half without its right half";
        break;
      case CellKind::kWideTail:
        if (column == 0 || cells[i - 1].kind != CellKind::kWideHead)
          return where() + " is a right half without its left half";
        break;
      default:
        return where() + " is of kind " + to_string(static_cast<int>(cell.kind));
    }
  }
  if (screen.CursorColumn() < 0 || screen.CursorColumn() > screen::kColumns ||
      screen.CursorRow() < 0 || screen.CursorRow() > screen::kRows)
    return "the cursor stands at (" + to_string(screen.CursorColumn()) + ", " +
           to_string(screen.CursorRow()) + ")";
  return "";
}

}  // namespace testing_support

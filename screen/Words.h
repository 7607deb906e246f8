// The text plane as words, for a backend that offers the picture to assistive technology (a
// page's screen reader): the rows as text, and the news of what the logic has printed.
#pragma once

#include <bitset>
#include <string>

#include "screen/Planes.h"

namespace screen {

// The 24 rows of the text plane as UTF-8, with '\n' between them: each character once, a
// full-width one as itself, an empty cell a blank, and no blanks at the end of a row. A control
// character, which no glyph shows, stands as U+FFFD.
std::string RowsText(const TextPlane& text);

// What the logic has printed since it was last asked, as lines in reading order: the rows from
// the top, and in a row from the left each run of printed cells, without the blanks at its ends
// (two blanks or more in a run part it into two lines). Only what stands in the cells when it is
// asked counts: a text printed and blanked again is no news.
//
// Nor is the fixed screen: a line is left out when each of its characters has stood in its cell,
// the same, at every read of a key since the first (the title and the menu, say). The first read
// only learns the screen, and nothing is news before it.
class News {
 public:
  // A print placed a character or a blank at (column, row), inside the grid.
  void Mark(int column, int row) {
    printed_.set(static_cast<std::size_t>(row * kColumns + column));
    pending_ = true;
  }
  // Whether anything was printed since the news was last taken.
  bool Pending() const { return pending_; }
  // Whether the first read has come.
  bool Started() const { return started_; }

  // A read of a key begins: a cell that differs from what it held at the first read leaves the
  // fixed screen for good. The first read takes the screen as it stands and starts afresh.
  void Read(const TextPlane& text);
  // The lines printed since the last call, '\n' between them; then starts afresh. Empty before
  // the first read.
  std::string Take(const TextPlane& text);

 private:
  std::bitset<kColumns * kRows> printed_;
  std::bitset<kColumns * kRows> fixed_;
  TextPlane first_;  // the text plane at the first read
  bool pending_ = false;
  bool started_ = false;
};

}  // namespace screen

// The text plane as words, for a backend that offers the picture to assistive technology (a
// page's screen reader): the rows as text, the news of what the logic has printed, and the
// mirror that hands them to the backend's sink.
#pragma once

#include <bitset>
#include <chrono>
#include <functional>
#include <string>

#include "screen/Backend.h"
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

// The words of the planes as a backend's sink takes them: the rows and the description with the
// frames, each when it changed, and the news as the logic reads a key, or once it is old enough
// where no read comes.
class WordsMirror {
 public:
  // Hands the words of `text` to `sink`; both must outlive the mirror. News that no read
  // follows is told once it is `news_age` old.
  WordsMirror(WordsSink& sink, const TextPlane& text, std::chrono::nanoseconds news_age)
      : sink_(sink), text_(text), news_age_(news_age) {}

  // What the program says of the picture beyond its text, asked with each frame and each piece
  // of news; an empty function for none.
  void SetDescription(std::function<std::string()> describe) { describe_ = std::move(describe); }
  // What is told (WordsSink::Open) as the first read begins; empty for nothing.
  void SetOpening(std::string opening) { opening_ = std::move(opening); }
  // A print placed a character or a blank at (column, row), inside the grid.
  void Printed(int column, int row) { news_.Mark(column, row); }
  // The text plane changed: the next frame hands on its rows.
  void TextChanged() { text_changed_ = true; }

  // A frame was presented: the rows and the description go with it, each when it changed.
  void Presented();
  // A read of a key begins: the news learns the fixed screen (Words.h's News). The first tells
  // the opening.
  void ReadBegins();
  // The logic is about to wait for a key: the news so far is told, if there is any.
  void Tell();
  // A pass at `now`: news that has waited `news_age` since a pass first found it is told.
  void Keep(TimePoint now);

 private:
  // The description now, handed to the sink when it changed.
  const std::string& Describe();

  WordsSink& sink_;
  const TextPlane& text_;
  const std::chrono::nanoseconds news_age_;
  bool text_changed_ = true;  // the rows presented do not yet show the text plane
  std::function<std::string()> describe_;
  std::string opening_;
  std::string description_;        // the description last handed to the sink
  std::string told_description_;   // the description at the last news
  bool description_news_ = false;  // the two differ
  News news_;
  bool news_dated_ = false;  // news is waiting, since news_since_
  TimePoint news_since_{};
};

}  // namespace screen

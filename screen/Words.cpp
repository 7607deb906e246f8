// The text plane's rows as text, the news of what was printed on it, and their mirror.
#include "screen/Words.h"

#include "screen/Text.h"

namespace screen {

namespace {

constexpr char32_t kNoGlyph = 0xFFFD;

// The cell's share of a row's text: its character, a blank for an empty cell, nothing for the
// right half of a full-width character (its left half stands for it).
void AppendCell(std::string& out, const Cell& cell) {
  switch (cell.kind) {
    case CellKind::kEmpty:
      out += ' ';
      break;
    case CellKind::kWideTail:
      break;
    case CellKind::kNarrow:
    case CellKind::kWideHead:
      AppendUtf8(out, cell.ch < 0x20 || cell.ch == 0x7F ? kNoGlyph : cell.ch);
      break;
  }
}

// Gathers the lines of news of one run of printed cells after another. A line all of whose
// characters belong to the fixed screen is left out.
class Lines {
 public:
  explicit Lines(std::string& out) : out_(out) {}

  void Add(const Cell& cell, bool fixed) {
    if (cell.kind == CellKind::kEmpty) {
      ++blanks_;
      return;
    }
    if (blanks_ >= 2) End();
    if (!line_.empty()) line_.append(static_cast<std::size_t>(blanks_), ' ');
    blanks_ = 0;
    AppendCell(line_, cell);
    news_ = news_ || !fixed;
  }

  // The run ends: the blanks after its last character are dropped with it.
  void End() {
    if (news_) {
      if (!out_.empty()) out_ += '\n';
      out_ += line_;
    }
    line_.clear();
    blanks_ = 0;
    news_ = false;
  }

 private:
  std::string& out_;
  std::string line_;
  int blanks_ = 0;     // blanks after the line's last character, not yet part of it
  bool news_ = false;  // a character of the line is not the fixed screen's
};

}  // namespace

std::string RowsText(const TextPlane& text) {
  std::string rows;
  for (int row = 0; row < kRows; ++row) {
    if (row > 0) rows += '\n';
    const std::size_t start = rows.size();
    for (int column = 0; column < kColumns; ++column) AppendCell(rows, text.At(column, row));
    const std::size_t last = rows.find_last_not_of(' ');  // may be the previous row's '\n'
    rows.resize(last == std::string::npos || last < start ? start : last + 1);
  }
  return rows;
}

void News::Read(const TextPlane& text) {
  if (!started_) {
    first_ = text;
    for (std::size_t i = 0; i < text.cells.size(); ++i) {
      fixed_[i] = text.cells[i].kind != CellKind::kEmpty;
    }
    printed_.reset();
    pending_ = false;
    started_ = true;
    return;
  }
  for (std::size_t i = 0; i < text.cells.size(); ++i) {
    if (fixed_[i] && !(text.cells[i] == first_.cells[i])) fixed_[i] = false;
  }
}

std::string News::Take(const TextPlane& text) {
  std::string news;
  if (!started_) return news;
  Lines lines(news);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const auto i = static_cast<std::size_t>(row * kColumns + column);
      if (printed_[i]) {
        lines.Add(text.At(column, row), fixed_[i]);
      } else {
        lines.End();
      }
    }
    lines.End();
  }
  printed_.reset();
  pending_ = false;
  return news;
}

void WordsMirror::Presented() {
  if (text_changed_) {
    sink_.PresentRows(RowsText(text_));
    text_changed_ = false;
  }
  Describe();
}

const std::string& WordsMirror::Describe() {
  if (describe_) {
    std::string description = describe_();
    if (description != description_) {
      description_ = std::move(description);
      sink_.PresentDescription(description_);
    }
  }
  description_news_ = description_ != told_description_;
  return description_;
}

void WordsMirror::ReadBegins() {
  // What the first read finds is the screen as it was first shown, not news.
  if (!news_.Started()) {
    told_description_ = Describe();
    if (!opening_.empty()) sink_.Open(opening_);
  }
  news_.Read(text_);
}

void WordsMirror::Tell() {
  std::string news = news_.Take(text_);
  const std::string& description = Describe();
  if (description_news_) {
    if (!news.empty() && !description.empty()) news += '\n';
    news += description;
    told_description_ = description;
    description_news_ = false;
  }
  news_dated_ = false;
  if (!news.empty()) sink_.Announce(news);
}

void WordsMirror::Keep(TimePoint now) {
  if ((!news_.Pending() && !description_news_) || !news_.Started()) return;
  if (!news_dated_) {
    news_dated_ = true;
    news_since_ = now;
  } else if (now - news_since_ >= news_age_) {
    Tell();
  }
}

}  // namespace screen

// The screen services over the two planes and the key buffer.
#include "screen/Screen.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "screen/Palette.h"
#include "screen/Text.h"

namespace screen {

Screen::Screen(Backend& backend, Timing timing)
    : backend_(backend),
      routing_(backend),
      frames_(timing),
      picture_(std::make_unique<Picture>()),
      picture_format_(backend.PictureFormat()),
      pace_(backend, timing) {
  if (WordsSink* sink = backend.Words()) {
    words_ = std::make_unique<WordsMirror>(*sink, text_, timing.news);
  }
}

void Screen::ServiceNow() {
  TimePoint now = backend_.Now();
  PumpIfDue(now);
  routing_.RunTimer(now);
  if (frames_.Due(now)) {
    PresentNow(now);
    now = backend_.Now();  // a frame takes its time; the pace counts it
  }
  frames_.Read();
  if (words_) words_->Keep(now);
  pace_.Keep(now);
}

void Screen::PumpIfDue(TimePoint now) {
  if (frames_.PollDue(now)) Handle(backend_.PumpEvents(routing_));
}

void Screen::Handle(EventResult result) {
  if (result.repaint) frames_.NeedRepaint();
  if (result.quit) throw ProgramEnd{};
}

void Screen::PresentNow(TimePoint now) {
  const Frames::Frame frame = frames_.Present(now);
  if (frame.compose) Compose(drawing_, text_, *picture_, picture_format_, frame.rows);
  backend_.Present(*picture_, frame.changed);
  if (words_) words_->Presented();
  // What a press does changes with what the picture shows: the pointer resting where it is may
  // have come to a place that types a key, or left one.
  routing_.UpdatePointerShape();
}

void Screen::SetCoordinateSpace(int x1, int y1, int x2, int y2) {
  // A space without extent would map every point onto one: it is not taken.
  if (x1 == x2 || y1 == y2) return;
  space_x1_ = x1, space_y1_ = y1, space_x2_ = x2, space_y2_ = y2;
}

namespace {
// Maps a coordinate of the logic's space onto the plane; 64-bit so that no
// argument can overflow, clamped just outside the plane so that clipping stays simple.
int MapAxis(int v, int from, int to, int extent) {
  const long long mapped =
      (static_cast<long long>(v) - from) * (extent - 1) / (static_cast<long long>(to) - from);
  return static_cast<int>(std::clamp<long long>(mapped, -1, extent));
}
}  // namespace

int Screen::MapX(int x) const { return MapAxis(x, space_x1_, space_x2_, kPlaneWidth); }
int Screen::MapY(int y) const { return MapAxis(y, space_y1_, space_y2_, kPlaneHeight); }

void Screen::Changed(Rows rows) { frames_.Changed(rows); }

void Screen::ClearScreen() {
  text_ = TextPlane{};
  Changed(kAllRows);
  if (words_) words_->TextChanged();
}

void Screen::FillBox(int x1, int y1, int x2, int y2, int colour) {
  const int ax = MapX(x1), bx = MapX(x2), ay = MapY(y1), by = MapY(y2);
  const int left = std::max(std::min(ax, bx), 0);
  const int right = std::min(std::max(ax, bx), kPlaneWidth - 1);
  const int top = std::max(std::min(ay, by), 0);
  const int bottom = std::min(std::max(ay, by), kPlaneHeight - 1);
  if (left > right || top > bottom) return;
  const std::uint8_t index = ColourIndex(colour);
  for (int y = top; y <= bottom; ++y) {
    std::memset(&drawing_.points[y * kPlaneWidth + left], index, right - left + 1);
  }
  Changed({top, bottom + 1});
}

void Screen::OutlineBox(int x1, int y1, int x2, int y2, int colour) {
  const int ax = MapX(x1), bx = MapX(x2), ay = MapY(y1), by = MapY(y2);
  const int left = std::min(ax, bx), right = std::max(ax, bx);
  const int top = std::min(ay, by), bottom = std::max(ay, by);
  const std::uint8_t index = ColourIndex(colour);
  auto plot = [&](int x, int y) {
    if (x >= 0 && x < kPlaneWidth && y >= 0 && y < kPlaneHeight) {
      drawing_.points[y * kPlaneWidth + x] = index;
    }
  };
  for (int x = std::max(left, 0); x <= std::min(right, kPlaneWidth - 1); ++x) {
    plot(x, top);
    plot(x, bottom);
  }
  for (int y = std::max(top, 0); y <= std::min(bottom, kPlaneHeight - 1); ++y) {
    plot(left, y);
    plot(right, y);
  }
  Changed({std::max(top, 0), std::min(bottom, kPlaneHeight - 1) + 1});
}

void Screen::LocateCursor(int column, int row) {
  // Column 80 and row 24 lie just past the grid: printing there places nothing.
  cursor_column_ = std::clamp(column, 0, kColumns);
  cursor_row_ = std::clamp(row, 0, kRows);
}

void Screen::SetTextColour(int colour) { text_colour_ = ColourIndex(colour); }

void Screen::EmptyCell(int column, int row) {
  Cell& cell = text_.At(column, row);
  // Half of a full-width character cannot stand alone: its other half goes too.
  if (cell.kind == CellKind::kWideHead && column + 1 < kColumns) {
    text_.At(column + 1, row) = Cell{};
  } else if (cell.kind == CellKind::kWideTail && column > 0) {
    text_.At(column - 1, row) = Cell{};
  }
  cell = Cell{};
}

void Screen::PlaceCharacter(char32_t ch) {
  const int width = ColumnWidth(ch);
  const int column = cursor_column_;
  cursor_column_ = std::min(column + width, kColumns);
  if (cursor_row_ >= kRows || column + width > kColumns) return;  // does not fit: dropped
  const int row = cursor_row_;
  if (words_) {
    words_->Printed(column, row);
    if (width == 2) words_->Printed(column + 1, row);
  }
  const auto colour = static_cast<std::uint8_t>(text_colour_);
  const Cell wanted{ch == U' ' ? 0 : ch, ch == U' ' ? std::uint8_t{0} : colour,
                    ch == U' '   ? CellKind::kEmpty
                    : width == 1 ? CellKind::kNarrow
                                 : CellKind::kWideHead};
  const bool tail_ok =
      width == 1 || text_.At(column + 1, row) == Cell{ch, colour, CellKind::kWideTail};
  if (text_.At(column, row) == wanted && tail_ok) return;  // already shown: nothing to redraw
  EmptyCell(column, row);
  if (width == 2) EmptyCell(column + 1, row);
  text_.At(column, row) = wanted;
  if (width == 2) text_.At(column + 1, row) = Cell{ch, colour, CellKind::kWideTail};
  Changed({RowTop(row), RowTop(row) + kGlyphHeight});
  if (words_) words_->TextChanged();
}

void Screen::PrintText(std::string_view text, bool line_break) {
  for (std::size_t pos = 0; pos < text.size();) PlaceCharacter(DecodeNext(text, pos));
  if (line_break) {
    cursor_column_ = 0;
    cursor_row_ = std::min(cursor_row_ + 1, kRows);  // below the last row nothing scrolls
  }
}

void Screen::PrintNumber(int value, bool line_break) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  PrintText(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)), line_break);
}

namespace {
std::string AsText(char32_t key) {
  std::string text;
  if (key != 0) AppendUtf8(text, key);
  return text;
}
}  // namespace

std::string Screen::WaitKey() {
  pace_.ReadNext();
  routing_.RunTimer(backend_.Now());
  if (words_) words_->ReadBegins();
  std::optional<char32_t> key = routing_.Take();
  while (!key) {
    routing_.Waiting(backend_.Now());
    if (!routing_.Empty()) {
      key = routing_.Take();
      continue;
    }
    if (frames_.Pending()) PresentNow(backend_.Now());
    if (words_) words_->Tell();
    Handle(backend_.WaitEvents(routing_, routing_.NextDue()));
    const TimePoint woken = backend_.Now();
    frames_.Polled(woken);
    pace_.Restart();
    routing_.RunTimer(woken);
    key = routing_.Take();
  }
  return AsText(*key);
}

std::string Screen::PollKey() {
  // Between readings the last one stands for the time, as it does for a pass.
  const TimePoint now = pace_.Now();
  PumpIfDue(now);
  routing_.RunTimer(now);
  return AsText(routing_.Take().value_or(0));
}

void Screen::Beep() { backend_.PlayTone(); }

void Screen::EndProgram() { throw ProgramEnd{}; }

void Screen::Flush() { PresentNow(backend_.Now()); }

}  // namespace screen

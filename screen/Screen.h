// The screen services through which the puzzle logic paints, prints, reads keys and rings the bell.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "screen/Backend.h"
#include "screen/Compose.h"
#include "screen/Frames.h"
#include "screen/Input.h"
#include "screen/KeyRouting.h"
#include "screen/Pace.h"
#include "screen/Planes.h"
#include "screen/Timing.h"
#include "screen/Words.h"

namespace screen {

// Thrown by EndProgram (and when the window is closed) to unwind the logic back
// to the start-up, which ends the process with exit code 0.
struct ProgramEnd {};

class Screen {
 public:
  explicit Screen(Backend& backend, Timing timing = {});
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Lets the window handle its pending events and shows what changed, at most once a frame.
  // Each call is one pass of `Timing::pass` on a running deadline (Pace.h): passes that come
  // early wait, passes after a slow frame catch up. Records the caller's source line for the
  // fault message. Throws ProgramEnd when the window is closed.
  //
  // A change is shown once, when the logic has done it: at the wait for a key that follows
  // (WaitKey), or once a reading of the clock finds nothing changed since the reading before
  // (the logic pauses), or once the change has waited a frame (the logic is still drawing,
  // and shows its progress at the frame rate).
  //
  // The clock is read at most `Timing::passes_per_reading` passes apart, and afresh for every
  // sleep and frame and after every wait; the passes between take the last reading for the
  // time. Events may then be asked for, the hook's timer run and a frame shown that many
  // passes later, and the pace is the same.
  void ServiceEvents(std::source_location caller = std::source_location::current()) {
    ++service_calls_;
    last_line_ = caller.line();
    if (pace_.QuietPass()) return;
    ServiceNow();
  }

  // Makes (x1, y1) the top-left and (x2, y2) the bottom-right point of the drawing plane.
  void SetCoordinateSpace(int x1, int y1, int x2, int y2);
  // Empties every text cell; the drawing plane stays.
  void ClearScreen();
  // Paints every point between the two corners, given in either order; clipped to the plane.
  void FillBox(int x1, int y1, int x2, int y2, int colour);
  // Paints the border of the same rectangle, one point wide; the inside stays.
  void OutlineBox(int x1, int y1, int x2, int y2, int colour);
  void LocateCursor(int column, int row);
  void SetTextColour(int colour);
  // Places the characters from the cursor on its row; a single-byte blank empties its
  // cell. Characters that do not fit before column 80 are dropped; nothing wraps. With
  // `line_break` the cursor then goes to column 0 of the next row; nothing scrolls.
  void PrintText(std::string_view text, bool line_break);
  // The decimal digits alone (a '-' before a negative value), under PrintText's rules.
  void PrintNumber(int value, bool line_break);
  // The oldest typed key as UTF-8; blocks in the window system's event wait while none
  // is buffered, showing the picture first. A code the input hook typed is the key the hook
  // answers for it now, or none.
  std::string WaitKey();
  // The oldest typed key (or the hook's answer, as WaitKey's), or the empty text at once.
  std::string PollKey();
  void Beep();
  [[noreturn]] void EndProgram();
  // Composes the picture if the planes changed and presents it now, whatever the frame: for a
  // start-up that shows the planes as the logic left them.
  void Flush();

  // Installs the program's answer to requests, typed keys and its own timer; nullptr for none.
  // The hook must outlive its installation. Without one a request does nothing.
  void SetInputHook(InputHook* hook) { routing_.SetHook(hook); }
  // Installs what the program says of the picture beyond its text (the board, say), as lines of
  // UTF-8, for a backend that takes words: asked with each frame and each piece of news. An empty
  // function for none; what it reads must outlive its installation.
  void SetDescription(std::function<std::string()> describe) {
    if (words_) words_->SetDescription(std::move(describe));
  }
  // Installs what a backend that takes words tells as the logic first reads a key, before any
  // news: the program's name and its first prompt, say, as lines of UTF-8. Empty for nothing.
  void SetOpening(std::string opening) {
    if (words_) words_->SetOpening(std::move(opening));
  }

  // What the planes hold, for the backend's start-up, tests and the fault handler.
  const DrawingPlane& Drawing() const { return drawing_; }
  const TextPlane& Text() const { return text_; }
  int CursorColumn() const { return cursor_column_; }
  int CursorRow() const { return cursor_row_; }
  int TextColour() const { return text_colour_; }
  // The source line of the logic that last called ServiceEvents.
  unsigned LastLogicLine() const { return last_line_; }
  std::uint64_t ServiceCalls() const { return service_calls_; }

 private:
  // Composes (if the planes changed) and presents now.
  void PresentNow(TimePoint now);
  // A pass on a fresh reading of the clock: events, the frame and the pace.
  void ServiceNow();
  // Asks the window for its events unless that was done less than a poll interval ago.
  void PumpIfDue(TimePoint now);
  void Handle(EventResult result);
  // Notes that the planes changed within `rows` of the picture.
  void Changed(Rows rows);
  void PlaceCharacter(char32_t ch);
  void EmptyCell(int column, int row);
  int MapX(int x) const;
  int MapY(int y) const;

  Backend& backend_;
  DrawingPlane drawing_;
  TextPlane text_;
  // The player's input through the hook, and when the planes are shown: rooms of their own, as
  // the pace and the words are.
  KeyRouting routing_;
  Frames frames_;
  std::unique_ptr<Picture> picture_;  // 1 MB: kept off the stack
  PixelFormat picture_format_;
  int cursor_column_ = 0;
  int cursor_row_ = 0;
  int text_colour_ = 7;
  int space_x1_ = 0, space_y1_ = 0, space_x2_ = kPlaneWidth - 1, space_y2_ = kPlaneHeight - 1;
  Pace pace_;
  unsigned last_line_ = 0;
  std::uint64_t service_calls_ = 0;
  // The words, for a backend that takes them: nullptr for one that does not.
  std::unique_ptr<WordsMirror> words_;
};

}  // namespace screen

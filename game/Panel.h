// Where the prompts stand: the disk count's beside the title, and the right-hand panel of move
// entry with its counter, its prompts and their fields.
#pragma once

#include <string>
#include <string_view>

#include "game/Blanks.h"
#include "game/Texts.h"
#include "screen/Planes.h"

namespace game {

// The disk count's prompt, and after it the disk count, from this column of this row to the
// row's end; the key is awaited at the start of the row below.
inline constexpr int kDiskCountColumn = 40;
inline constexpr int kDiskCountRow = 2;

// The panel's columns, from kPanelColumn to the row's end, hold the menu below it too.
inline constexpr int kPanelColumn = 66;  // the counter, the prompts' lines and the menu's heading
inline constexpr int kFieldColumn = 75;  // where each answer is read
inline constexpr int kCounterRow = 3;    // the move counter; a replay counts its moves there too
inline constexpr int kPanelColumns = screen::kColumns - kPanelColumn;
// Each answer's field reaches the row's end; a field is cleared with the first columns of the
// row below it.
inline constexpr int kSourceFieldRow = 10;
inline constexpr int kDestinationFieldRow = 16;
inline constexpr int kFieldColumns = screen::kColumns - kFieldColumn;
inline constexpr int kBelowFieldColumns = 10;

// A line of a prompt: its text of the table, set in by `indent` blanks from the panel's column
// (printed with them, so that they blank what stood there).
struct PanelLine {
  int row;
  int indent;
  std::string_view Texts::*text;
};
// The line as it is printed from the panel's column.
inline std::string PanelLineText(const PanelLine& line, const Texts& texts) {
  std::string printed(Blanks(static_cast<std::size_t>(line.indent)));
  printed += texts.*line.text;
  return printed;
}

inline constexpr PanelLine kSourcePrompt[] = {
    {5, 0, &Texts::source_what}, {6, 2, &Texts::source_peg},       {7, 0, &Texts::source_or},
    {8, 2, &Texts::source_operation}, {9, 4, &Texts::enter_it},
};
// Its last line is the cancel.
inline constexpr PanelLine kDestinationPrompt[] = {
    {12, 0, &Texts::destination_where},
    {13, 2, &Texts::destination_peg},
    {14, 4, &Texts::enter_it},
    {15, 5, &Texts::cancel},
};

}  // namespace game

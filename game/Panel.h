// Where the prompts stand: the disk count's on row 2, and the right-hand panel of move entry
// with its counter, its prompts and their fields.
#pragma once

#include <string_view>

#include "game/Texts.h"
#include "screen/Planes.h"

namespace game {

// The disk count's prompt, and after it the disk count, from this column of this row to the
// row's end; the key is awaited at the start of the row below.
inline constexpr int kDiskCountColumn = 40;
inline constexpr int kDiskCountRow = 2;

// The panel's columns, 66 to 79, hold the menu below it too.
inline constexpr int kPanelColumn = 66;  // the counter, the prompts' lines and the menu's heading
inline constexpr int kFieldColumn = 75;  // where each answer is read
inline constexpr int kCounterRow = 3;    // the move counter; a replay counts its moves there too
// Each answer's field reaches the row's end; a field is cleared with the first columns of the
// row below it.
inline constexpr int kSourceFieldRow = 10;
inline constexpr int kDestinationFieldRow = 16;
inline constexpr int kFieldColumns = screen::kColumns - kFieldColumn;
inline constexpr int kBelowFieldColumns = 10;

struct PanelLine {
  int row;
  std::string_view text;
};
inline constexpr PanelLine kSourcePrompt[] = {
    {5, text::kSourcePrompt1}, {6, text::kSourcePrompt2}, {7, text::kSourcePrompt3},
    {8, text::kSourcePrompt4}, {9, text::kSourcePrompt5},
};
// Its last line is the cancel, "(取消：0)".
inline constexpr PanelLine kDestinationPrompt[] = {
    {12, text::kDestinationPrompt1},
    {13, text::kDestinationPrompt2},
    {14, text::kDestinationPrompt3},
    {15, text::kDestinationPrompt4},
};

}  // namespace game

// The right-hand panel of move entry: where its counter, its prompts and their fields stand.
#pragma once

#include <string_view>

#include "game/Texts.h"

namespace game {

// The panel's columns, 66 to 79, hold the menu below it too.
inline constexpr int kPanelColumn = 66;  // the counter, the prompts' lines and the menu's heading
inline constexpr int kFieldColumn = 75;  // where each answer is read
inline constexpr int kCounterRow = 3;    // the move counter; a replay counts its moves there too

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

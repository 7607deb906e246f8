// The fixed screen and the disks, painted through the screen services.
#pragma once

#include <string_view>

#include "game/GameState.h"
#include "game/Panel.h"
#include "game/Texts.h"
#include "screen/Screen.h"

namespace game {

// A box of plane points; both corners are included.
struct Box {
  int left, top, right, bottom;
};

// The fixed screen's geometry, in plane points: the title's box at the top left, and the board.
inline constexpr Box kTitleBox{4, 4, 152, 44};
inline constexpr Box kBoard{4, 48, 520, 395};
inline constexpr Box kBase{8, 300, 516, 320};
inline constexpr int kPostTop = 120;
// The post of peg 1..3 spans PostLeft to PostRight, both included, and rises from the base to
// kPostTop.
constexpr int PostLeft(int peg) { return (2 * peg - 1) * 80; }
constexpr int PostRight(int peg) { return PostLeft(peg) + 16; }
constexpr int PostCentre(int peg) { return PostLeft(peg) + 8; }
// Level 1..7 of a peg: kLevelHeight rows, level 1 resting on the base.
inline constexpr int kLevelHeight = 16;
constexpr int LevelTop(int level) { return kBase.top - kLevelHeight * level; }
// The box below the base that holds a peg's label; the label stands over the post.
constexpr Box LabelBox(int peg) { return {PostLeft(peg) - 4, 330, PostLeft(peg) + 20, 350}; }
inline constexpr int kLabelRow = 20;

// The menu: its heading, and under it one line for each operation, typed by its number.
inline constexpr int kMenuHeadingColumn = kPanelColumn;
inline constexpr int kMenuHeadingRow = 18;
inline constexpr int kMenuColumn = 68;
struct MenuLine {
  int row;
  std::string_view Texts::*text;
  int operation;
};
inline constexpr MenuLine kMenu[] = {
    {19, &Texts::menu_replay, 5},     {20, &Texts::menu_undo, 6}, {21, &Texts::menu_restart, 7},
    {22, &Texts::menu_disk_count, 8}, {23, &Texts::menu_quit, 9},
};

// The board's colours, which the game's icon wears too.
inline constexpr int kDiskOutline = 5;
inline constexpr int kBoardColour = 9;
inline constexpr int kPostColour = 3;
// A disk's fill: at rest, and chosen (a move's source, a replay's disk on its way).
inline constexpr int kDiskAtRest = 15;
inline constexpr int kDiskChosen = 7;
// The fixed screen's other colours: the background over the whole plane, the title's box and
// the labels' boxes.
inline constexpr int kBackgroundColour = 11;
inline constexpr int kTitleBoxColour = 13;
inline constexpr int kLabelColour = 13;

// The completion message: its box over the board, and its text from a cell inside the box.
inline constexpr Box kCompletionBox{30, 70, 500, 100};
inline constexpr int kCompletionBoxColour = 5;
inline constexpr int kCompletionTextColour = 7;
inline constexpr int kCompletionColumn = 5;
inline constexpr int kCompletionRow = 5;

// The replay's bar below the labels and clear of the base, and its notice on it; when the
// replay ends the board's colour covers the bar again.
inline constexpr Box kReplayBar{50, 365, 430, 385};
inline constexpr int kReplayBarColour = 15;
inline constexpr int kReplayNoticeColumn = 8;
inline constexpr int kReplayNoticeRow = 22;

// Holds no state of its own: the disk to draw or erase is described by the
// registers B (peg), BB (level), O (size) and C (fill colour) of the game state. Like the
// game's routines, it calls scr_.ServiceEvents() at every step.
class BoardDrawing {
 public:
  BoardDrawing(screen::Screen& screen, const GameState& state, const Texts& texts)
      : scr_(screen), s_(state), texts_(texts) {}

  // Paints the whole fixed screen with empty pegs; wipes every text and disk.
  // Leaves the text colour at 0.
  void DrawTitleScreen();
  // Paints the disk B, BB, O in fill colour C with an outline in colour 5.
  void DrawDisk();
  // Removes the disk B, BB, O: board colour over it, the piece of post behind it restored.
  void EraseDisk();

 private:
  screen::Screen& scr_;
  const GameState& s_;
  const Texts& texts_;
};

}  // namespace game

// The fixed screen: background, title, board with base and posts, peg labels and menu; and the
// disks.
#include "game/BoardDrawing.h"

#include "game/Texts.h"
#include "screen/Planes.h"

namespace game {

void BoardDrawing::DrawTitleScreen() {
  scr_.ServiceEvents();
  scr_.ClearScreen();
  scr_.ServiceEvents();
  scr_.FillBox(0, 0, screen::kPlaneWidth - 1, screen::kPlaneHeight - 1, kBackgroundColour);
  scr_.ServiceEvents();
  scr_.FillBox(kTitleBox.left, kTitleBox.top, kTitleBox.right, kTitleBox.bottom, kTitleBoxColour);
  scr_.ServiceEvents();

  struct Placed {
    int column, row;
    std::string_view text;
    bool line_break;
  };
  // Each title text sets colour 0 for itself.
  const Placed title_texts[] = {
      {2, 0, texts_.rule, true},
      {3, 1, texts_.title, true},
      {2, 2, texts_.rule, true},
      {20, 2, texts_.author, true},
  };
  for (const Placed& p : title_texts) {
    scr_.LocateCursor(p.column, p.row);
    scr_.ServiceEvents();
    scr_.SetTextColour(0);
    scr_.ServiceEvents();
    scr_.PrintText(p.text, p.line_break);
    scr_.ServiceEvents();
  }

  scr_.FillBox(kBoard.left, kBoard.top, kBoard.right, kBoard.bottom, kBoardColour);
  scr_.ServiceEvents();
  scr_.FillBox(kBase.left, kBase.top, kBase.right, kBase.bottom, kPostColour);
  scr_.ServiceEvents();
  for (int peg = 1; peg <= kPegs; ++peg) {  // the posts, bottom corner first
    scr_.FillBox(PostLeft(peg), kBase.top, PostRight(peg), kPostTop, kPostColour);
    scr_.ServiceEvents();
  }

  // Each label box is painted before its label, which stands over the post.
  for (int peg = 1; peg <= kPegs; ++peg) {
    const Box label = LabelBox(peg);
    scr_.FillBox(label.left, label.top, label.right, label.bottom, kLabelColour);
    scr_.ServiceEvents();
    scr_.LocateCursor(PostLeft(peg) / screen::kColumnWidth, kLabelRow);
    scr_.ServiceEvents();
    scr_.PrintText(texts_.digits[static_cast<std::size_t>(peg)], true);
    scr_.ServiceEvents();
  }

  // The menu, in the colour in force (0); the cursor stays on each line.
  scr_.LocateCursor(kMenuHeadingColumn, kMenuHeadingRow);
  scr_.ServiceEvents();
  scr_.PrintText(texts_.menu_heading, false);
  scr_.ServiceEvents();
  for (const MenuLine& line : kMenu) {
    scr_.LocateCursor(kMenuColumn, line.row);
    scr_.ServiceEvents();
    scr_.PrintText(texts_.*line.text, false);
    scr_.ServiceEvents();
  }
}

namespace {
// The box of the disk the registers describe: centred on its post, 20 x size + 1
// points wide, and as high as its level.
Box BoxOf(const GameState& s) {
  const int left = PostCentre(s.B) - 10 * s.O;
  const int top = LevelTop(s.BB);
  return {left, top, left + 20 * s.O, top + kLevelHeight - 1};
}
}  // namespace

void BoardDrawing::DrawDisk() {
  scr_.ServiceEvents();
  const Box box = BoxOf(s_);
  scr_.ServiceEvents();
  scr_.FillBox(box.left, box.top, box.right, box.bottom, s_.C);
  scr_.ServiceEvents();
  scr_.OutlineBox(box.left, box.top, box.right, box.bottom, kDiskOutline);
  scr_.ServiceEvents();
}

void BoardDrawing::EraseDisk() {
  scr_.ServiceEvents();
  const Box box = BoxOf(s_);
  scr_.ServiceEvents();
  scr_.FillBox(box.left, box.top, box.right, box.bottom, kBoardColour);
  scr_.ServiceEvents();
  // Every disk is wider than its post and lies above the base: these two boxes
  // give back exactly what the fixed screen had there.
  scr_.FillBox(PostLeft(s_.B), box.top, PostRight(s_.B), box.bottom, kPostColour);
  scr_.ServiceEvents();
}

}  // namespace game

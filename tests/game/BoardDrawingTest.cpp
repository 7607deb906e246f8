// The fixed screen and the disk boxes.
#include "game/BoardDrawing.h"

#include <gtest/gtest.h>

#include "support/Session.h"

namespace {

using testing_support::BoxIs;
using testing_support::Cells;
using testing_support::Row;

// Checks the painted screen pixel by pixel and cell by cell: the fixed screen, the disk boxes, and
// erasing and redrawing them. The members are declared in the order they need each other, since
// the board is built on the screen and the state. A test fills in the state first and then calls
// the board, whose drawing calls take no arguments and read the disk from there.
struct BoardDrawingTest : ::testing::Test {
  testing_support::ScriptedBackend backend;
  screen::Screen scr{backend, testing_support::kTestTiming};
  game::GameState state;
  game::BoardDrawing board{scr, state, game::kJapanese};

  // Only sets the state; nothing is painted until DrawDisk or EraseDisk runs. Level 1 is the
  // lowest.
  void Disk(int peg, int level, int size, int colour) {
    state.B = peg, state.BB = level, state.O = size, state.C = colour;
  }
};

TEST_F(BoardDrawingTest, TitleScreenPaintsTheFixedScreen) {
  // A colour other than 0 is set first, so the colour checks at the end fail if the title screen
  // keeps the caller's.
  scr.SetTextColour(12);
  scr.LocateCursor(66, 3);
  scr.PrintText("99回目", true);  // left over from a game: must go
  // The box of the widest disk at level 7 of peg 3; the last point below, its corner, must be
  // background again.
  scr.FillBox(338, 188, 478, 203, 15);
  board.DrawTitleScreen();

  // Many points pair up across an edge: x 79 is background and 80 post, 96 post and 97 background,
  // so a shift of one pixel shows.
  struct Point {
    int x, y, colour;
  } const points[] = {
      {0, 0, 11},    {639, 399, 11}, {3, 47, 11},    {521, 200, 11}, {4, 4, 13},     {152, 44, 13},
      {153, 44, 11}, {4, 48, 9},     {520, 395, 9},  {7, 300, 9},    {8, 300, 3},    {516, 320, 3},
      {517, 310, 9}, {80, 120, 3},   {96, 299, 3},   {97, 200, 9},   {79, 200, 9},   {248, 119, 9},
      {416, 120, 3}, {76, 330, 13},  {100, 350, 13}, {260, 330, 13}, {396, 350, 13}, {400, 351, 9},
      {408, 250, 3}, {338, 188, 9},
  };
  for (const Point& p : points) {
    EXPECT_EQ(scr.Drawing().At(p.x, p.y), p.colour) << p.x << "," << p.y;
  }
  EXPECT_EQ(Row(scr, 0).substr(0, 18), "  ================");
  EXPECT_EQ(Cells(scr, 3, 1, 14), "ハ ノ イ の 塔");
  EXPECT_EQ(Row(scr, 2).substr(0, 30), "  ================  by q.Vardo");
  EXPECT_EQ(Cells(scr, 10, 20, 2), "１");
  EXPECT_EQ(Cells(scr, 30, 20, 2), "２");
  EXPECT_EQ(Cells(scr, 50, 20, 2), "３");
  struct Line {
    int column, row, width;
    const char* text;
  } const menu[] = {
      {66, 18, 8, "操作番号"},      {68, 19, 8, "５：復元"},      {68, 20, 10, "６：１つ前"},
      {68, 21, 12, "７：最初から"}, {68, 22, 12, "８：枚数変更"}, {68, 23, 8, "９：終了"},
  };
  for (const Line& line : menu) {
    EXPECT_EQ(Cells(scr, line.column, line.row, line.width), line.text);
    if (line.row != 20) {  // row 20 also holds the peg labels
      EXPECT_EQ(Row(scr, line.row).substr(0, line.column), std::string(line.column, ' '));
    }
  }
  EXPECT_EQ(Row(scr, 3), std::string(80, ' '));
  for (const auto& cell : scr.Text().cells) {
    if (cell.kind != screen::CellKind::kEmpty) {
      EXPECT_EQ(cell.colour, 0);
    }
  }
  EXPECT_EQ(scr.TextColour(), 0);
}

TEST_F(BoardDrawingTest, DisksLandOnTheirLevels) {
  struct Case {
    int peg, level, size;
    // The box follows from the disk: a centre at 88 or 408, 10 pixels per size to each side, and a
    // top of 300 - 16 * level. Peg 3, level 7, size 7 gives 338 to 478 and 188 to 203.
    int left, top, right, bottom;
  } const cases[] = {
      {1, 1, 1, 78, 284, 98, 299},    // the smallest disk still hides its post
      {3, 7, 7, 338, 188, 478, 203},  // the highest level, the widest disk
      {1, 1, 7, 18, 284, 158, 299},   // stays on the board
      {1, 3, 5, 38, 252, 138, 267},  {3, 1, 5, 358, 284, 458, 299},
  };
  for (const Case& c : cases) {
    // Repainting removes the previous case's disk, so the checks just outside the box see this one
    // alone.
    board.DrawTitleScreen();
    Disk(c.peg, c.level, c.size, 15);
    board.DrawDisk();
    SCOPED_TRACE(c.left);
    EXPECT_TRUE(BoxIs(scr, c.left + 1, c.top + 1, c.right - 1, c.bottom - 1, 15));
    EXPECT_TRUE(BoxIs(scr, c.left, c.top, c.right, c.top, 5));
    EXPECT_TRUE(BoxIs(scr, c.left, c.bottom, c.right, c.bottom, 5));
    EXPECT_TRUE(BoxIs(scr, c.left, c.top, c.left, c.bottom, 5));
    EXPECT_TRUE(BoxIs(scr, c.right, c.top, c.right, c.bottom, 5));
    EXPECT_NE(scr.Drawing().At(c.left - 1, c.top), 5);
    EXPECT_NE(scr.Drawing().At(c.right + 1, c.bottom), 5);
    EXPECT_NE(scr.Drawing().At(c.left, c.top - 1), 5);
    EXPECT_EQ(scr.Drawing().At(c.left, c.bottom + 1),
              c.level == 1 ? 3 : 9);  // the base below level 1
  }
}

TEST_F(BoardDrawingTest, EraseDiskRestoresExactlyTheFixedScreen) {
  board.DrawTitleScreen();
  // A copy by value, which later drawing leaves unchanged.
  const auto empty = scr.Drawing();
  Disk(2, 1, 3, 7);
  board.DrawDisk();
  board.EraseDisk();
  // The post, 17 pixels wide around x 248, must return between two strips of background.
  EXPECT_TRUE(BoxIs(scr, 218, 284, 239, 299, 9));
  EXPECT_TRUE(BoxIs(scr, 240, 284, 256, 299, 3));
  EXPECT_TRUE(BoxIs(scr, 257, 284, 278, 299, 9));
  // Erasing paints in other colours but must leave the disk's own in the state.
  EXPECT_EQ(state.C, 7);
  EXPECT_EQ(empty.points, scr.Drawing().points);

  for (int level = 1; level <= 7; ++level) {  // every level, the widest and the narrowest
    for (int size : {1, 7}) {
      Disk(3, level, size, 15);
      board.DrawDisk();
      board.EraseDisk();
    }
  }
  EXPECT_EQ(empty.points, scr.Drawing().points);
}

TEST_F(BoardDrawingTest, RedrawingAHighlightedDiskAtRestLeavesNoTrace) {
  board.DrawTitleScreen();
  Disk(1, 2, 6, 15);
  board.DrawDisk();
  const auto at_rest = scr.Drawing();
  // No erase comes between, so each drawing must cover the whole box of the one before.
  Disk(1, 2, 6, 7);
  board.DrawDisk();
  Disk(1, 2, 6, 15);
  board.DrawDisk();
  EXPECT_EQ(at_rest.points, scr.Drawing().points);
}

}  // namespace

// The screen services over the planes: boxes, text, cursor, keys and presenting.
#include "screen/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "screen/Palette.h"
#include "support/Planes.h"
#include "support/ScriptedBackend.h"

namespace {

using screen::CellKind;
using testing_support::BoxIs;
using testing_support::Cells;
using testing_support::Row;
using testing_support::ScriptedBackend;

struct ScreenTest : ::testing::Test {
  ScriptedBackend backend;
  screen::Screen scr{backend, testing_support::kTestTiming};

  int CountColour(int colour) const {
    int n = 0;
    for (auto p : scr.Drawing().points) n += (p == colour);
    return n;
  }
};

TEST_F(ScreenTest, FillBoxTakesCornersInEitherOrder) {
  scr.FillBox(80, 300, 96, 120, 3);
  const auto bottom_first = scr.Drawing();
  scr.FillBox(0, 0, 639, 399, 0);
  scr.FillBox(80, 120, 96, 300, 3);
  EXPECT_EQ(bottom_first.points, scr.Drawing().points);
  EXPECT_TRUE(BoxIs(scr, 80, 120, 96, 300, 3));
  EXPECT_EQ(CountColour(3), 17 * 181);
}

TEST_F(ScreenTest, PaintingAndPrintingLeaveEachOtherAlone) {
  scr.SetTextColour(7);
  scr.LocateCursor(10, 20);
  scr.PrintText("AB", false);
  const auto text = scr.Text();
  scr.FillBox(0, 0, 639, 399, 11);
  EXPECT_EQ(text.cells, scr.Text().cells);
  EXPECT_EQ(CountColour(11), 640 * 400);
  scr.LocateCursor(0, 0);
  scr.PrintText("================", true);
  EXPECT_EQ(CountColour(11), 640 * 400);
}

TEST_F(ScreenTest, OutlineBoxPaintsOnlyTheBorder) {
  scr.FillBox(100, 100, 120, 115, 15);  // 21 x 16
  scr.OutlineBox(120, 115, 100, 100, 5);
  EXPECT_EQ(CountColour(5), 70);
  EXPECT_TRUE(BoxIs(scr, 101, 101, 119, 114, 15));
  EXPECT_TRUE(BoxIs(scr, 100, 100, 120, 100, 5));
  EXPECT_TRUE(BoxIs(scr, 100, 100, 100, 115, 5));

  scr.OutlineBox(7, 9, 7, 9, 4);  // a one-point outline
  EXPECT_EQ(CountColour(4), 1);
  EXPECT_EQ(scr.Drawing().At(7, 9), 4);
}

TEST_F(ScreenTest, BoxesAreClippedToThePlane) {
  scr.FillBox(-50, -50, 2000000000, 3, 2);
  EXPECT_EQ(CountColour(2), 640 * 4);
  scr.FillBox(-2147483647 - 1, 398, 2147483647, 2147483647, 6);
  EXPECT_EQ(CountColour(6), 640 * 2);
  scr.FillBox(700, 10, 900, 20, 1);  // wholly outside
  EXPECT_EQ(CountColour(1), 0);
  scr.OutlineBox(-10, 100, 5, 110, 12);   // only its visible border points
  EXPECT_EQ(CountColour(12), 6 + 6 + 9);  // two rows and the right column between them
  scr.FillBox(0, 0, 0, 0, 300);           // colours name palette entries by their low four bits
  EXPECT_EQ(scr.Drawing().At(0, 0), 300 & 15);
}

TEST_F(ScreenTest, BlanksEmptyCellsAndShowTheDrawingAgain) {
  scr.FillBox(0, 0, 639, 399, 9);
  scr.LocateCursor(8, 22);
  scr.PrintText("リターンキーで中断　スペースキーで停止／再開", false);
  EXPECT_EQ(scr.CursorColumn(), 52);
  scr.LocateCursor(8, 22);
  scr.PrintText(std::string(44, ' '), true);
  for (const auto& cell : scr.Text().cells) EXPECT_EQ(cell.kind, CellKind::kEmpty);
  EXPECT_EQ(CountColour(9), 640 * 400);
}

TEST_F(ScreenTest, CursorStandsAfterTheTextOrOnTheNextRow) {
  scr.LocateCursor(5, 5);
  scr.PrintText("おめでとう！", false);
  EXPECT_EQ(scr.CursorColumn(), 17);
  EXPECT_EQ(scr.CursorRow(), 5);
  scr.PrintNumber(7, false);
  EXPECT_EQ(Cells(scr, 17, 5, 2), "7 ");  // digits alone: no sign blank, no trailing blank

  scr.LocateCursor(40, 2);
  scr.PrintText("abc", true);
  EXPECT_EQ(scr.CursorColumn(), 0);
  EXPECT_EQ(scr.CursorRow(), 3);
  EXPECT_EQ(Row(scr, 2).substr(43), std::string(37, ' '));

  scr.LocateCursor(68, 21);
  scr.PrintText("７：最初から", false);
  EXPECT_EQ(scr.CursorColumn(), 80);
  EXPECT_EQ(Cells(scr, 68, 21, 12), "７：最初から");
  scr.LocateCursor(3, 4);
  EXPECT_EQ(scr.CursorColumn(), 3);
}

TEST_F(ScreenTest, CharactersKeepTheColourTheyWerePrintedIn) {
  scr.SetTextColour(7);
  scr.LocateCursor(0, 0);
  scr.PrintText("A", false);
  scr.SetTextColour(0);
  scr.PrintText("B", false);
  EXPECT_EQ(scr.Text().At(0, 0).colour, 7);
  EXPECT_EQ(scr.Text().At(1, 0).colour, 0);
}

TEST_F(ScreenTest, NothingWrapsOrScrolls) {
  scr.LocateCursor(76, 0);
  scr.PrintText("abcdef", false);  // "ef" does not fit
  EXPECT_EQ(Row(scr, 0).substr(76), "abcd");
  EXPECT_EQ(Row(scr, 1), std::string(80, ' '));
  scr.LocateCursor(79, 1);
  scr.PrintText("円", false);  // a full-width character never stands half
  EXPECT_EQ(scr.Text().At(79, 1).kind, CellKind::kEmpty);

  scr.LocateCursor(0, 23);
  scr.PrintText("last", true);
  scr.PrintText("more", true);  // below the last row: nothing is placed
  EXPECT_EQ(Row(scr, 23).substr(0, 4), "last");
  EXPECT_EQ(Row(scr, 0).substr(0, 4), "    ");
  scr.LocateCursor(-5, 99);
  scr.PrintText("x", false);
  scr.LocateCursor(99, 3);
  scr.PrintText("x", false);
  EXPECT_EQ(Row(scr, 3), std::string(80, ' '));
}

TEST_F(ScreenTest, HalfOfAFullWidthCharacterDoesNotStandAlone) {
  // The move counter going from 10 to 9: nothing blanks row 3 first.
  scr.LocateCursor(66, 3);
  scr.PrintNumber(10, false);
  scr.PrintText("回目", true);
  scr.LocateCursor(66, 3);
  scr.PrintNumber(9, false);
  scr.PrintText("回目", true);
  EXPECT_EQ(Row(scr, 3).substr(66), "9回目         ");

  scr.LocateCursor(0, 6);
  scr.PrintText("円盤", false);
  scr.LocateCursor(1, 6);
  scr.PrintText("x", false);  // over the right half of 円
  scr.LocateCursor(2, 6);
  scr.PrintText(" ", false);  // over the left half of 盤
  EXPECT_EQ(Row(scr, 6).substr(0, 4), " x  ");
  for (int c = 0; c < 4; ++c) EXPECT_NE(scr.Text().At(c, 6).kind, CellKind::kWideTail);
}

TEST_F(ScreenTest, ClearScreenEmptiesEveryCell) {
  scr.SetTextColour(13);
  for (int row = 0; row < 24; ++row) {
    scr.LocateCursor(0, row);
    scr.PrintText(std::string(80, '#'), false);
  }
  scr.ClearScreen();
  for (const auto& cell : scr.Text().cells) EXPECT_EQ(cell, screen::Cell{});
}

TEST_F(ScreenTest, KeysComeBackOncePerCallInTheOrderTyped) {
  int pumps = 0;
  backend.on_pump = [&](screen::Inbox& keys) {
    if (pumps++ == 0)
      for (char32_t k : {U'1', U'\r', U' ', U'円'}) keys.Push(k);
  };
  scr.ServiceEvents();
  EXPECT_EQ(scr.WaitKey(), "1");
  EXPECT_EQ(backend.waits, 0);  // a buffered key is returned at once
  EXPECT_EQ(scr.PollKey(), "\r");
  EXPECT_EQ(scr.WaitKey(), " ");
  EXPECT_EQ(scr.PollKey(), "円");
  EXPECT_EQ(scr.PollKey(), "");
  backend.Type("\r");
  EXPECT_EQ(scr.WaitKey(), "\r");
  EXPECT_EQ(backend.waits, 1);
}

TEST_F(ScreenTest, TheKeyBufferHolds256KeysAndDropsTheRest) {
  backend.on_pump = [](screen::Inbox& keys) {
    for (int i = 0; i < 300; ++i) keys.Push(U'a' + i % 26);
  };
  scr.ServiceEvents();
  backend.on_pump = nullptr;
  std::string taken;
  for (std::string key = scr.PollKey(); !key.empty(); key = scr.PollKey()) taken += key;
  ASSERT_EQ(taken.size(), 256u);
  EXPECT_EQ(taken.substr(0, 27), "abcdefghijklmnopqrstuvwxyza");
}

TEST_F(ScreenTest, WindowCloseEndsTheProgram) {
  EXPECT_THROW(scr.WaitKey(), screen::ProgramEnd);  // the script is empty: the window closes
  EXPECT_THROW(scr.EndProgram(), screen::ProgramEnd);
}

TEST_F(ScreenTest, PresentsOnlyWhatChangedAndAlwaysBeforeBlocking) {
  screen::Screen gated(
      backend, {std::chrono::nanoseconds(0), std::chrono::nanoseconds(0), std::chrono::hours(1)});
  gated.ServiceEvents();  // the first frame is due at once
  const int first = backend.presents;
  gated.FillBox(0, 0, 10, 10, 4);
  for (int i = 0; i < 100; ++i) gated.ServiceEvents();
  EXPECT_EQ(backend.presents, first);  // not within the same frame
  backend.Type("x");
  gated.WaitKey();
  EXPECT_EQ(backend.presents, first + 1);  // but before blocking
  backend.Type("y");
  gated.WaitKey();
  EXPECT_EQ(backend.presents, first + 1);  // nothing changed: no frame drawn twice

  screen::Screen every(backend, {std::chrono::nanoseconds(0), std::chrono::nanoseconds(0),
                                 std::chrono::nanoseconds(0)});
  every.ServiceEvents();
  const int before = backend.presents;
  every.ServiceEvents();
  every.LocateCursor(0, 0);
  every.PrintText(" ", false);  // blanking an empty cell changes nothing
  every.ServiceEvents();
  EXPECT_EQ(backend.presents, before);
  every.PrintText("z", false);
  every.ServiceEvents();
  EXPECT_EQ(backend.presents, before + 1);
}

TEST_F(ScreenTest, FramesHandOnTheRowsDrawnSinceTheLastAndFlushPresentsAtOnce) {
  struct Keeping : ScriptedBackend {
    screen::Picture shown{};
    screen::Rows rows;
    void Present(const screen::Picture& picture, screen::Rows changed) override {
      ++presents;
      shown = picture;
      rows = changed;
    }
  };
  const auto keeping = std::make_unique<Keeping>();  // a picture is 1 MB
  screen::Screen gated(*keeping, {.frame = std::chrono::hours(1)});
  gated.ServiceEvents();  // the first frame, all of it; the next is an hour away
  EXPECT_EQ(keeping->rows, screen::kAllRows);
  gated.FillBox(0, 0, 10, 10, 4);
  gated.LocateCursor(0, 7);
  gated.PrintText("A", false);  // glyph rows 117 to 132
  gated.Flush();
  EXPECT_EQ(keeping->presents, 2);
  EXPECT_EQ(keeping->rows, (screen::Rows{0, 133}));
  EXPECT_EQ(keeping->shown[10 * screen::kPlaneWidth + 10], screen::kPalette[4]);
  gated.Flush();  // unchanged planes are presented again, with no row changed
  EXPECT_EQ(keeping->presents, 3);
  EXPECT_TRUE(keeping->rows.Empty());
  EXPECT_EQ(keeping->shown[10 * screen::kPlaneWidth + 10], screen::kPalette[4]);
}

// A change is shown once, when the logic has done it, on the game's own timing: the scripted
// clock moves as the passes sleep, a microsecond a pass.
TEST(FrameTest, AChangeIsPresentedOnceWhenTheLogicHasDoneIt) {
  struct Frames : ScriptedBackend {
    std::vector<screen::TimePoint> at;
    void Present(const screen::Picture&, screen::Rows) override {
      ++presents;
      at.push_back(clock);
    }
  };
  const auto frames = std::make_unique<Frames>();
  Frames& backend = *frames;
  screen::Screen scr(backend);
  backend.on_wait = [&backend] { backend.clock += std::chrono::seconds(1); };  // the player types
  // The logic at work: `passes` passes, drawing at every `every`-th of them.
  const auto work = [&](int passes, int every) {
    for (int pass = 0; pass < passes; ++pass) {
      if (pass % every == 0) scr.FillBox(0, 0, 10, 10, pass / every);
      scr.ServiceEvents();
    }
  };
  const auto read = [&] {
    backend.Type("x");
    scr.WaitKey();
  };
  read();
  const auto frames_of = [&](auto&& what) {
    const std::size_t before = backend.at.size();
    what();
    return backend.at.size() - before;
  };

  // A key whose work draws for about 3 ms: its one frame comes at the next wait.
  EXPECT_EQ(frames_of([&] {
              work(3000, 100);
              read();
            }),
            1u);
  // Work that draws for 100 ms shows its progress at the frame rate, and the rest at the wait.
  const std::size_t first = backend.at.size();
  EXPECT_EQ(frames_of([&] {
              work(100000, 100);
              read();
            }),
            100 / 16 + 1);
  for (std::size_t i = first + 1; i + 1 < backend.at.size(); ++i) {  // the wait's comes at once
    EXPECT_GE(backend.at[i] - backend.at[i - 1], screen::kFrameInterval);
  }
  // Two changes a few passes apart, then a pause (a replayed move): one frame, early in the
  // pause, with both.
  EXPECT_EQ(frames_of([&] { work(10, 5); }), 0u);
  const screen::TimePoint pause = backend.clock;
  EXPECT_EQ(frames_of([&] { work(300000, 400000); }), 1u);
  EXPECT_LE(backend.at.back() - pause, 2 * screen::kSleepAhead);
}

TEST_F(ScreenTest, ServiceEventsRecordsTheCallersLine) {
  const unsigned line = __LINE__ + 1;
  scr.ServiceEvents();
  EXPECT_EQ(scr.LastLogicLine(), line);
}

}  // namespace

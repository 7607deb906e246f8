// The text plane in words: its rows as text, and the news told after what the logic printed.
#include "screen/Words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/Screen.h"
#include "support/ScriptedBackend.h"

namespace {

using testing_support::ScriptedBackend;

struct WordsTest : ::testing::Test {
  ScriptedBackend backend;
  screen::Screen scr{backend,
                     {.poll = std::chrono::nanoseconds(0), .news = std::chrono::milliseconds(2)}};

  void Print(int column, int row, std::string_view text) {
    scr.LocateCursor(column, row);
    scr.PrintText(text, false);
  }
  // The logic reads a key and waits for it: the news so far is told.
  void Read() {
    backend.Type("x");
    scr.WaitKey();
  }
  std::vector<std::string> News() const { return backend.news; }
};

TEST_F(WordsTest, RowsAreTheTextPlaneTrimmedWithFullWidthCharactersOnceAndNoControlCharacters) {
  Print(3, 1, "ハ ノ イ");
  Print(70, 2, "回目  ");
  Print(0, 23, "\x01?");
  scr.Flush();
  std::string rows =
      "\n   ハ ノ イ\n" + std::string(70, ' ') + "回目" + std::string(21, '\n') + "\xEF\xBF\xBD?";
  EXPECT_EQ(backend.rows, rows);

  // Painting alone hands no rows again.
  backend.rows = "unchanged";
  scr.FillBox(0, 0, 639, 399, 11);
  scr.Flush();
  EXPECT_EQ(backend.rows, "unchanged");
}

TEST_F(WordsTest, NewsIsWhatWasPrintedSinceTheLastReadLineByLineInReadingOrder) {
  Print(0, 0, "TITLE");
  Read();
  EXPECT_EQ(News(), std::vector<std::string>{}) << "the first read only learns the screen";

  Print(66, 5, "移動する");
  Print(5, 5, "おめでとう！");
  Print(66, 3, "1回目");
  Print(0, 8, "  A B  C   ");  // two blanks part a run; the blanks at its ends are dropped
  Print(0, 12, "gone");
  Print(0, 12, "    ");  // printed and blanked again
  Read();
  EXPECT_EQ(News(), std::vector<std::string>{"1回目\nおめでとう！\n移動する\nA B\nC"});

  Read();  // nothing printed: nothing told
  Print(0, 12, "     ");
  Read();  // blanks alone: nothing told either
  EXPECT_EQ(News().size(), 1u);
}

TEST_F(WordsTest, TheFixedScreenPrintedAgainIsNoNewsUntilItHasChangedAtARead) {
  Print(0, 0, "ABC");
  Print(40, 2, "count?");
  Read();
  Print(0, 0, "ABC");
  Print(40, 2, "count is 3");  // shares its first cells with the prompt it replaces
  Read();
  Print(0, 0, "ABC");
  Print(40, 2, "count?    ");  // stood here at the first read, but not at every read
  Read();
  EXPECT_EQ(News(), (std::vector<std::string>{"count is 3", "count?"}));
}

TEST_F(WordsTest, NewsWithoutAReadIsToldOnceItIsOldEnough) {
  Read();
  Print(66, 3, "1回目");
  // Passes of a microsecond: 2 ms of them, and the news waits no longer.
  for (int pass = 0; pass < 1500; ++pass) scr.ServiceEvents();
  EXPECT_EQ(News(), std::vector<std::string>{});
  for (int pass = 0; pass < 1000; ++pass) scr.ServiceEvents();
  EXPECT_EQ(News(), std::vector<std::string>{"1回目"});
  Read();
  EXPECT_EQ(News().size(), 1u) << "told once";

  // Before the first read nothing is told, however old.
  ScriptedBackend fresh_backend;
  screen::Screen fresh{fresh_backend, {.news = std::chrono::milliseconds(2)}};
  fresh.PrintText("TITLE", false);
  for (int pass = 0; pass < 5000; ++pass) fresh.ServiceEvents();
  EXPECT_EQ(fresh_backend.news, std::vector<std::string>{});
}

TEST_F(WordsTest, TheDescriptionComesWithTheFramesAndIsToldAfterThePrintsWhenItChanged) {
  std::string description = "peg 1: 3 disks";
  scr.SetDescription([&] { return description; });
  scr.Flush();
  EXPECT_EQ(backend.description, "peg 1: 3 disks");
  Read();

  description = "peg 1: 2 disks";
  Print(66, 3, "2回目");
  Read();
  description = "peg 1: 1 disk";  // changed alone: told alone, and handed over without a frame
  Read();
  EXPECT_EQ(backend.description, "peg 1: 1 disk");
  Read();  // unchanged
  EXPECT_EQ(News(), (std::vector<std::string>{"2回目\npeg 1: 2 disks", "peg 1: 1 disk"}));
}

}  // namespace

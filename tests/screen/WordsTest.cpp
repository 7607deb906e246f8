// The text plane in words: its rows as text, the news told after what the logic printed, and the
// mirror that hands them to the backend's sink.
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

// The mirror alone, on a text plane written by hand and the scripted clock's time.
struct WordsMirrorTest : ::testing::Test {
  ScriptedBackend backend;
  screen::TextPlane text;
  screen::WordsMirror mirror{backend, text, std::chrono::milliseconds(2)};

  // Places single-byte characters from (column, row) as a print does, each cell marked.
  void Print(int column, int row, std::string_view characters) {
    for (const char ch : characters) {
      text.At(column, row) =
          ch == ' ' ? screen::Cell{}
                    : screen::Cell{static_cast<char32_t>(ch), 7, screen::CellKind::kNarrow};
      mirror.Printed(column++, row);
    }
    mirror.TextChanged();
  }
  void Read() {
    mirror.ReadBegins();
    mirror.Tell();
  }
  void KeepAt(std::chrono::microseconds since) { mirror.Keep(screen::TimePoint{} + since); }
};

TEST_F(WordsMirrorTest, NewsWithoutAReadIsToldOnceItIsOldEnough) {
  using std::chrono::microseconds;
  Read();
  Print(66, 3, "1st");
  KeepAt(microseconds(0));  // the pass that first finds the news
  KeepAt(microseconds(1999));
  EXPECT_EQ(backend.news, std::vector<std::string>{});
  KeepAt(microseconds(2000));
  EXPECT_EQ(backend.news, std::vector<std::string>{"1st"});
  KeepAt(microseconds(9000));
  Read();
  EXPECT_EQ(backend.news.size(), 1u) << "told once";

  // Before the first read nothing is told, however old.
  ScriptedBackend fresh_backend;
  screen::TextPlane fresh_text;
  screen::WordsMirror fresh{fresh_backend, fresh_text, std::chrono::milliseconds(2)};
  fresh_text.At(0, 0) = {U'T', 7, screen::CellKind::kNarrow};
  fresh.Printed(0, 0);
  for (const int ms : {0, 3, 5}) fresh.Keep(screen::TimePoint{} + std::chrono::milliseconds(ms));
  EXPECT_EQ(fresh_backend.news, std::vector<std::string>{});
}

TEST_F(WordsMirrorTest, TheDescriptionComesWithTheFramesAndIsToldAfterThePrintsWhenItChanged) {
  std::string description = "peg 1: 3 disks";
  mirror.SetDescription([&] { return description; });
  mirror.Presented();
  EXPECT_EQ(backend.description, "peg 1: 3 disks");
  Read();

  description = "peg 1: 2 disks";
  Print(66, 3, "2nd");
  Read();
  description = "peg 1: 1 disk";  // changed alone: told alone, and handed over without a frame
  Read();
  EXPECT_EQ(backend.description, "peg 1: 1 disk");
  Read();  // unchanged
  EXPECT_EQ(backend.news, (std::vector<std::string>{"2nd\npeg 1: 2 disks", "peg 1: 1 disk"}));
}

TEST_F(WordsMirrorTest, TheOpeningIsToldAsTheFirstReadBeginsOnceAndIsNoNews) {
  mirror.SetOpening("name\nwhat to type");
  Print(40, 2, "count?");
  mirror.Presented();
  EXPECT_EQ(backend.opening, std::vector<std::string>{}) << "before the first read";
  Read();
  Print(66, 3, "1st");
  Read();
  EXPECT_EQ(backend.opening, std::vector<std::string>{"name\nwhat to type"});
  EXPECT_EQ(backend.news, std::vector<std::string>{"1st"});
}

TEST_F(WordsMirrorTest, AFrameHandsOnTheRowsOnlyWhenTheTextChanged) {
  Print(0, 1, "AB");
  mirror.Presented();
  EXPECT_EQ(backend.rows, "\nAB" + std::string(22, '\n'));
  backend.rows = "unchanged";
  mirror.Presented();
  EXPECT_EQ(backend.rows, "unchanged");
}

}  // namespace

// The completion check: the announcement, its verdict and its bells.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "support/Session.h"

namespace {

using testing_support::BoxIs;
using testing_support::Cells;
using testing_support::Keys;
using testing_support::LeastMoves;
using testing_support::Milliseconds;
using testing_support::Prompt;
using testing_support::PromptShown;
using testing_support::Session;

const std::string kLine7 = "おめでとう！7回で完成です！ ";  // 28 columns from column 5
const std::string kPraise = "　＊＊　すばらしい　＊＊";

// Bells rung between the last move and the next move prompt.
int BellsOfTheCheck(Session& session, std::string keys) {
  session.Play(keys);
  const int all = session.backend.bells;
  Session before;
  before.Play(keys.substr(0, keys.size() - 1));
  return all - before.backend.bells - 1;  // less the next prompt's
}

TEST(CompletionTest, APerfectTowerOnPeg3OrPeg2IsPraisedWithTwoBells) {
  const struct {
    int disks, peg;
    std::string line;     // columns 5 to 58 of row 5
    std::string counter;  // columns 66 to 71 of row 3: play goes on
  } cases[] = {
      {3, 3, kLine7 + kPraise + "  ", "8回目 "},
      {3, 2, kLine7 + kPraise + "  ", "8回目 "},
      {7, 3, "おめでとう！127回で完成です！ " + kPraise, "128回目"},
  };
  for (const auto& c : cases) {
    Session session;
    SCOPED_TRACE(testing::Message() << c.disks << " disks to peg " << c.peg);
    EXPECT_EQ(
        BellsOfTheCheck(session, Keys({std::to_string(c.disks), LeastMoves(c.disks, 1, c.peg)})),
        2);
    EXPECT_EQ(session.State().IDS, (1 << c.disks) - 1);
    const auto& scr = session.screen;
    EXPECT_EQ(Cells(scr, 5, 5, 54), c.line);
    EXPECT_EQ(scr.Text().At(5, 5).colour, 7);
    EXPECT_EQ(scr.Text().At(55, 5).colour, 7);
    EXPECT_TRUE(BoxIs(scr, 30, 70, 500, 82, 5));  // the box around the line
    EXPECT_TRUE(BoxIs(scr, 30, 70, 30, 100, 5));
    EXPECT_EQ(scr.Drawing().At(29, 70), 9);
    EXPECT_EQ(scr.TextColour(), 0);
    EXPECT_EQ(Cells(scr, 66, 3, 6), c.counter);
  }
}

TEST(CompletionTest, TooManyMovesGetTheAdviceAndOneBell) {
  Session session;
  EXPECT_EQ(BellsOfTheCheck(session, Keys({"2", "12", "21", "12", "13", "23"})), 1);
  EXPECT_EQ(Cells(session.screen, 5, 5, 54),
            "おめでとう！5回で完成です！ もっと少ない回数でできるよ");
  EXPECT_EQ(session.screen.Text().At(0, 6).kind, screen::CellKind::kEmpty);
}

TEST(CompletionTest, AnUnfinishedTowerShowsNothing) {
  Session session;
  session.Play(Keys({"3", "13", "12", "4"}));
  EXPECT_TRUE(BoxIs(session.screen, 30, 70, 500, 100, 9));
  EXPECT_EQ(Cells(session.screen, 5, 5, 20), std::string(20, ' '));
  EXPECT_EQ(session.backend.bells, 1 + 4 + 2);  // prompts and destination reads only
}

TEST(CompletionTest, KeyFourAndACancelAnnounceAFinishedTowerAgain) {
  for (const char* again : {"4", "30"}) {
    Session session;
    SCOPED_TRACE(again);
    session.Play(Keys({"3", LeastMoves(3, 1, 3)}));
    const int bells = session.backend.bells;
    Session repeated;
    repeated.Play(Keys({"3", LeastMoves(3, 1, 3), again}));
    const int destination_bells = again[1] ? 1 : 0;
    EXPECT_EQ(repeated.backend.bells - bells, 2 + destination_bells + 1);
    EXPECT_EQ(Cells(repeated.screen, 5, 5, 52), kLine7 + kPraise);
    EXPECT_EQ(repeated.State().IDS, 7);
  }
}

TEST(CompletionTest, AShorterMessageOverwritesOnlyItsOwnColumns) {
  Session session;
  // A perfect tower, the top disk off and back (advice, 9 moves), both taken back, then 4.
  session.Play(Keys({"3", LeastMoves(3, 1, 3), "31", "13", "6", "6", "4"}));
  EXPECT_EQ(session.State().IDS, 7);
  // The praise is two columns shorter than the advice: the advice's last character stays.
  EXPECT_EQ(Cells(session.screen, 5, 5, 54), kLine7 + kPraise + "よ");
}

TEST(CompletionTest, TheVerdictFollowsTheCountAfterAPauseOf2001PassesOfAMicrosecond) {
  Session session;
  bool watching = false;
  std::optional<screen::TimePoint> counted, judged;  // when the count and the verdict show
  session.backend.on_pump = [&](screen::Inbox&) {
    if (!watching) return;
    const screen::TimePoint now = session.backend.clock;
    if (!counted && Cells(session.screen, 5, 5, 28) == kLine7) counted = now;
    if (!judged && Cells(session.screen, 33, 5, 24) == kPraise) judged = now;
  };
  session.backend.on_wait = [&] {
    watching = session.State().IDS == 7 && PromptShown(session.screen) == Prompt::kDestination;
  };
  session.Play(Keys({"3", LeastMoves(3, 1, 3)}));
  ASSERT_TRUE(counted && judged);
  EXPECT_NEAR(Milliseconds(*judged - *counted), 2, 1);
}

TEST(CompletionTest, ThePauseIs2001PassesOfOneLoop) {
  // The longest run of calls from one line of the logic while the tower is finished: a line
  // number alone does not name its file, and a loop of six elsewhere may share the pause's
  // number. The pause's time above cannot tell a pass more or less from the scripted clock's
  // steps.
  Session session;
  unsigned run_line = 0;
  int run = 0, most = 0;
  bool counting = false;
  session.backend.on_pump = [&](screen::Inbox&) {
    if (!counting) return;
    const unsigned line = session.screen.LastLogicLine();
    run = line == run_line ? run + 1 : 1;
    run_line = line;
    most = std::max(most, run);
  };
  session.backend.on_wait = [&] {
    counting = session.State().IDS == 7 && PromptShown(session.screen) == Prompt::kDestination;
  };
  session.Play(Keys({"3", LeastMoves(3, 1, 3)}));
  EXPECT_EQ(most, game::kCompletionPauseLast + 1);
}

}  // namespace

// Undo, and the replay with its pace, its hold and its early end.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/Board.h"
#include "support/Session.h"

namespace {

using testing_support::BoxIs;
using testing_support::Cells;
using testing_support::DrawingHash;
using testing_support::Keys;
using testing_support::LeastMoves;
using testing_support::Milliseconds;
using testing_support::Prompt;
using testing_support::PromptShown;
using testing_support::ReplayRunning;
using testing_support::Session;

// Three disks carried to peg 3 in the least moves.
const std::string kThreeToPeg3 = Keys({"3", LeastMoves(3, 1, 3)});

// The move number the replay shows on row 3 (one digit), or 0.
int ShownMove(const screen::Screen& scr) {
  const auto& cell = scr.Text().At(66, 3);
  return scr.Text().At(67, 3).ch == U'回' ? static_cast<int>(cell.ch - U'0') : 0;
}

TEST(UndoTest, TakesMovesBackDownToTheStart) {
  Session fresh;
  fresh.Play("3");
  Session session;
  std::vector<int> ids;
  session.backend.on_wait = [&] {
    if (PromptShown(session.screen) == Prompt::kSource) ids.push_back(session.State().IDS);
  };
  const int bells_of_moves = [] {
    Session s;
    s.Play(Keys({"3", "13", "12", "32"}));
    return s.backend.bells;
  }();
  session.Play(Keys({"3", "13", "12", "32", "6", "6", "6", "6", "5"}));
  EXPECT_EQ(ids,
            (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 0, 0}));  // the last 6 and the 5 are refused
  EXPECT_EQ(session.backend.bells, bells_of_moves + 3);      // only the prompts ring
  EXPECT_EQ(DrawingHash(session.screen), DrawingHash(fresh.screen));
  EXPECT_EQ(session.State().BJO, fresh.State().BJO);
  EXPECT_EQ(Cells(session.screen, 66, 3, 4), "1回目");
}

TEST(UndoTest, AMoveAfterAnUndoReplacesTheUndoneOne) {
  Session session;
  session.Play(Keys({"3", "13", "12", "6", "32"}));
  EXPECT_EQ(session.State().IDS, 2);
  EXPECT_EQ(session.State().IDO[2][0], 3);
  EXPECT_EQ(session.State().IDO[2][1], 2);
  EXPECT_EQ(testing_support::BoardFault(session.State()), "");
}

TEST(UndoTest, TheMessageOfAFinishedTowerStays) {
  Session session;
  session.Play(Keys({kThreeToPeg3, "6"}));
  EXPECT_EQ(session.State().BES[3], 2);
  EXPECT_EQ(Cells(session.screen, 5, 5, 12), "おめでとう！");
}

TEST(UndoTest, UndoingIntoAFinishedTowerAnnouncesNothing) {
  // Finished at move 7 (the praise), the top disk off and back (the advice, 9 moves), then
  // both taken back: the second undo leads into the finished tower of move 7 again.
  const std::string finished_twice = Keys({kThreeToPeg3, "31", "13"});
  Session before;
  before.Play(finished_twice);
  Session session;
  session.Play(Keys({finished_twice, "6", "6"}));
  EXPECT_EQ(session.State().IDS, 7);
  EXPECT_EQ(session.State().BES[3], 3);
  EXPECT_EQ(session.backend.bells, before.backend.bells + 2);  // the two prompts only
  // The announcement of move 9 still stands in its box.
  EXPECT_EQ(Cells(session.screen, 5, 5, 54),
            "おめでとう！9回で完成です！ もっと少ない回数でできるよ");
}

struct ReplayTest : ::testing::Test {
  Session session;
  std::vector<int> shown;  // each move number as it appears

  void SetUp() override {
    session.backend.on_pump = [this](screen::Inbox& keys) {
      const int move = ShownMove(session.screen);
      if (move > 0 && ReplayRunning(session.screen) && (shown.empty() || shown.back() != move)) {
        shown.push_back(move);
        if (type_at.count(move)) {
          for (char32_t key : type_at[move]) keys.Push(key);
        }
      }
    };
  }
  std::map<int, std::u32string> type_at;  // keys typed as soon as a move number shows
};

TEST_F(ReplayTest, ReplaysEveryMoveAndEndsWhereItBegan) {
  Session before;
  before.Play(kThreeToPeg3);
  session.Play(Keys({kThreeToPeg3, "5"}));
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(session.State().IDS, 7);
  EXPECT_EQ(session.State().BJO, before.State().BJO);
  EXPECT_EQ(DrawingHash(session.screen), DrawingHash(before.screen));  // the bar is gone
  EXPECT_EQ(Cells(session.screen, 5, 5, 12), "おめでとう！");          // the check ran again
  EXPECT_EQ(Cells(session.screen, 8, 22, 44), std::string(44, ' '));
  EXPECT_EQ(Cells(session.screen, 66, 3, 4), "8回目");
  EXPECT_EQ(session.backend.bells, before.backend.bells + 2 + 1);  // the check and the prompt
}

TEST_F(ReplayTest, ReturnEndsItAtTheMoveShown) {
  type_at[3] = U"\r";
  session.Play(Keys({kThreeToPeg3, "5", "21"}));
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
  // The fourth move is now 2 -> 1, not 1 -> 3.
  EXPECT_EQ(session.State().IDS, 4);
  EXPECT_EQ(session.State().IDO[4][0], 2);
  EXPECT_EQ(session.State().IDO[4][1], 1);
  EXPECT_EQ(testing_support::BoardFault(session.State()), "");
  EXPECT_TRUE(BoxIs(session.screen, 30, 70, 500, 82, 9));  // no message for a broken tower
}

TEST_F(ReplayTest, ReturnAtTheLastMoveOnlyRings) {
  type_at[7] = U"\r";
  Session unstopped;
  unstopped.Play(Keys({kThreeToPeg3, "5"}));
  session.Play(Keys({kThreeToPeg3, "5"}));
  EXPECT_EQ(session.State().IDS, 7);
  EXPECT_EQ(session.backend.bells, unstopped.backend.bells + 1);
  EXPECT_EQ(DrawingHash(session.screen), DrawingHash(unstopped.screen));
}

TEST_F(ReplayTest, TwoKeysTypedInOneMoveAreTakenOneAMove) {
  type_at[2] = U"x\r";
  session.Play(Keys({kThreeToPeg3, "5"}));
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(session.State().IDS, 3);
}

TEST_F(ReplayTest, SpaceHoldsItUntilTheNextSpace) {
  type_at[2] = U" ";
  int held_polls = 0;
  bool held = false;
  auto pump = session.backend.on_pump;
  session.backend.on_pump = [&, pump](screen::Inbox& keys) {
    pump(keys);
    if (!held) {
      held = session.State().A == " ";  // the space was taken at the poll of move 2
    } else if (session.State().A.empty() && ++held_polls == 100) {
      keys.Push(U'\r');  // dropped while held
      keys.Push(U'q');
      keys.Push(U' ');
    }
  };
  session.Play(Keys({kThreeToPeg3, "5"}));
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(session.State().IDS, 7);
  EXPECT_GE(held_polls, 100);
  Session unheld;
  unheld.Play(Keys({kThreeToPeg3, "5"}));
  EXPECT_EQ(session.backend.bells,
            unheld.backend.bells + 1);  // the hold rings; the resume does not
}

TEST_F(ReplayTest, AMoveShowsTheDiskChosenLiftedAndLandedForAPauseEach) {
  // One move of two disks, 1 -> 2: the top disk leaves level 2 of peg 1 for level 1 of peg 2.
  // A point of each place is watched on the scripted clock while the replay runs.
  struct Phase {
    int from_place, to_place;  // the colours there
    screen::TimePoint since;
  };
  std::vector<Phase> phases;
  std::optional<screen::TimePoint> ended;
  session.backend.on_pump = [&](screen::Inbox&) {
    const auto& scr = session.screen;
    const screen::TimePoint now = session.backend.clock;
    if (!ReplayRunning(scr)) {
      if (!phases.empty() && !ended) ended = now;
      return;
    }
    const int from = scr.Drawing().At(40, 275), to = scr.Drawing().At(200, 290);
    if (phases.empty() || phases.back().from_place != from || phases.back().to_place != to)
      phases.push_back({from, to, now});
  };
  session.Play(Keys({"2", "12", "5"}));

  // Each phase but the first lasts one Pause.
  const double pause = Milliseconds(game::kReplayedMove / game::kPausesPerReplayedMove);
  struct Expected {
    int from_place, to_place;
    double milliseconds;
  } const expected[] = {
      {15, 9, 0},      // at rest on the board the replay sets up
      {7, 9, pause},   // chosen
      {9, 9, pause},   // lifted: neither place holds it
      {9, 15, pause},  // landed, until the replay ends
  };
  ASSERT_EQ(phases.size(), std::size(expected));
  ASSERT_TRUE(ended);
  for (std::size_t i = 0; i < phases.size(); ++i) {
    SCOPED_TRACE(i);
    const screen::TimePoint until = i + 1 < phases.size() ? phases[i + 1].since : *ended;
    EXPECT_EQ(phases[i].from_place, expected[i].from_place);
    EXPECT_EQ(phases[i].to_place, expected[i].to_place);
    EXPECT_NEAR(Milliseconds(until - phases[i].since), expected[i].milliseconds, 1);
  }
}

TEST(PauseTest, LastsItsPassesToTheMicrosecond) {
  // A pace whose every pass sleeps to its own deadline: the scripted clock then moves one pass
  // length a pass, so a pass more or less in the pause's loop shows in its time.
  screen::Timing exact = testing_support::kTestTiming;
  exact.sleep_ahead = std::chrono::nanoseconds(1);
  testing_support::ScriptedBackend backend;
  screen::Screen screen{backend, exact};
  game::Game game{screen, game::kJapanese};
  screen.ServiceEvents();  // the pace's chain starts here
  const screen::TimePoint start = backend.clock;
  game.Pause();
  EXPECT_EQ(backend.clock - start, (game::kReplayPauseLast + 1) * screen::kPassLength);
}

}  // namespace

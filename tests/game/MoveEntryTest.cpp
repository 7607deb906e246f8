// Move entry: the prompts, the source and destination keys, the rule, cancel and the move.
#include <gtest/gtest.h>

#include "support/Board.h"
#include "support/Session.h"

namespace {

using testing_support::BoxIs;
using testing_support::Cells;
using testing_support::Keys;
using testing_support::Prompt;
using testing_support::PromptShown;
using testing_support::Row;
using testing_support::Session;

// Columns 66 to 79 of rows 12 to 15, where the destination prompt stands.
std::string DestinationPanel(const screen::Screen& scr) {
  std::string panel;
  for (int row = 12; row <= 15; ++row) panel += Cells(scr, 66, row, 14) + "|";
  return panel;
}

// What the player sees at each blocking read.
struct Seen {
  Prompt prompt;
  int bells;
  int ids;
  std::string counter;
  std::string panel;
};

struct MoveEntryTest : ::testing::Test {
  Session session;
  std::vector<Seen> seen;

  void SetUp() override {
    session.backend.on_wait = [this] {
      seen.push_back({PromptShown(session.screen), session.backend.bells, session.State().IDS,
                      Cells(session.screen, 66, 3, 6), DestinationPanel(session.screen)});
    };
  }
  const screen::Screen& Scr() const { return session.screen; }
};

TEST_F(MoveEntryTest, WalkThroughOfTwoMovesTheSecondAgainstTheRule) {
  session.Play(Keys({"3", "13", "13"}));
  ASSERT_EQ(seen.size(), 6u);  // disk count, source, destination, source, destination twice
  const auto& s = session.State();

  // Each read after the disk count's: the prompt, the bells rung so far, the moves recorded
  // and the counter.
  struct Read {
    Prompt prompt;
    int bells, ids;
    const char* counter;
  } const reads[] = {
      {Prompt::kSource, 2, 0, "1回目 "},  // the disk-count prompt's bell and the move prompt's
      // The source is recorded before the destination is known; every destination read rings.
      {Prompt::kDestination, 3, 1, "1回目 "},
      {Prompt::kSource, 4, 1, "2回目 "},
      {Prompt::kDestination, 5, 2, "2回目 "},
      {Prompt::kDestination, 7, 2, "2回目 "},  // the refusal and the renewed prompt
  };
  for (std::size_t i = 1; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].prompt, reads[i - 1].prompt);
    EXPECT_EQ(seen[i].bells, reads[i - 1].bells);
    EXPECT_EQ(seen[i].ids, reads[i - 1].ids);
    EXPECT_EQ(seen[i].counter, reads[i - 1].counter);
  }

  // After the first move: size 5 on peg 3, the post of peg 1 restored where it stood.
  EXPECT_EQ(s.BES[1], 2);
  EXPECT_EQ(s.BES[2], 0);
  EXPECT_EQ(s.BES[3], 1);
  EXPECT_EQ(s.BJO[1][3], 0);
  EXPECT_EQ(s.BJO[3][1], 5);
  EXPECT_EQ(s.IDO[1][0], 1);
  EXPECT_EQ(s.IDO[1][1], 3);
  EXPECT_TRUE(BoxIs(Scr(), 38, 252, 79, 267, 9));
  EXPECT_TRUE(BoxIs(Scr(), 80, 252, 96, 267, 3));
  EXPECT_TRUE(BoxIs(Scr(), 97, 252, 138, 267, 9));
  EXPECT_TRUE(BoxIs(Scr(), 359, 285, 457, 298, 15));
  EXPECT_TRUE(BoxIs(Scr(), 358, 284, 458, 284, 5));
  // Size 6 stays chosen while the destination is read again.
  EXPECT_TRUE(BoxIs(Scr(), 29, 269, 147, 282, 7));
  EXPECT_EQ(s.IDO[2][0], 1);
  EXPECT_EQ(Cells(Scr(), 66, 12, 8), "移動先の");
  EXPECT_EQ(Cells(Scr(), 66, 15, 14), "     (取消：0)");
}

TEST_F(MoveEntryTest, PromptsStandInThePanel) {
  session.Play("3");
  struct Line {
    int row, width;
    const char* text;
  } const lines[] = {{5, 8, "移動する"},
                     {6, 14, "  円盤の棒番号"},
                     {7, 6, "または"},
                     {8, 12, "  操作番号を"},
                     {9, 14, "    入力して！"}};
  for (const Line& line : lines) EXPECT_EQ(Cells(Scr(), 66, line.row, line.width), line.text);
  for (int row : {12, 13, 14, 15, 16, 17}) EXPECT_EQ(Row(Scr(), row), std::string(80, ' '));
}

TEST_F(MoveEntryTest, TheNextMoveEntryWipesTheDestinationPrompt) {
  session.Play(Keys({"3", "13", "1", "0"}));  // a move made, then a source taken back
  ASSERT_EQ(seen.size(), 6u);
  const std::string prompt = "移動先の      |  棒番号を    |    入力して！|     (取消：0)|";
  const std::string wiped = std::string(14, ' ') + "|";
  for (std::size_t i : {2u, 4u}) EXPECT_EQ(seen[i].panel, prompt) << i;
  for (std::size_t i : {3u, 5u}) EXPECT_EQ(seen[i].panel, wiped + wiped + wiped + wiped) << i;
}

TEST_F(MoveEntryTest, SourceRefusalsAreSilent) {
  // "0", a letter, the blank, Return, the two empty pegs, and 5 and 6 before any move.
  session.Play(Keys({"3", "0", "x", " ", "\r", "2", "3", "5", "6", "1"}));
  ASSERT_EQ(seen.size(), 11u);
  for (std::size_t i = 1; i <= 9; ++i) {
    EXPECT_EQ(seen[i].bells, 2) << i;
    EXPECT_EQ(seen[i].prompt, Prompt::kSource) << i;
    EXPECT_EQ(seen[i].ids, 0) << i;
  }
  EXPECT_EQ(seen[10].prompt, Prompt::kDestination);  // "1" was taken
  EXPECT_EQ(seen[10].ids, 1);
}

TEST_F(MoveEntryTest, DestinationRefusalsRingAndKeepTheDiskChosen) {
  session.Play(Keys({"3", "1", "1", "4", "9", "2"}));
  ASSERT_EQ(seen.size(), 7u);
  for (std::size_t i = 2; i < 6; ++i) {
    EXPECT_EQ(seen[i].prompt, Prompt::kDestination) << i;
    EXPECT_EQ(seen[i].bells, static_cast<int>(i) + 1) << i;
    EXPECT_EQ(seen[i].ids, 1) << i;
  }
  EXPECT_EQ(seen[6].ids, 1);
  EXPECT_EQ(session.State().BJO[2][1], 5);  // any disk goes onto an empty peg
}

// Each key of a table in a session of its own.
TEST(MoveEntryKeysTest, CancelTakesTheSourceBack) {
  const char* const cancels[] = {"0", "\r", " ", "q", "\x1b"};
  for (const char* key : cancels) {
    Session game;
    std::vector<int> ids_at_source;
    game.backend.on_wait = [&] {
      if (PromptShown(game.screen) == Prompt::kSource) ids_at_source.push_back(game.State().IDS);
    };
    game.Play(Keys({"3", "13", "1", key}));
    SCOPED_TRACE(static_cast<int>(key[0]));
    const auto& s = game.State();
    EXPECT_EQ(s.IDS, 1);
    EXPECT_EQ(s.IMO, 1);
    EXPECT_EQ(s.ISK, 0);
    EXPECT_EQ(s.C, 15);
    EXPECT_EQ(ids_at_source, (std::vector<int>{0, 1, 1}));
    EXPECT_TRUE(BoxIs(game.screen, 29, 269, 147, 282, 15));  // size 6 back at rest
    EXPECT_EQ(testing_support::BoardFault(s), "");
    EXPECT_EQ(Cells(game.screen, 66, 3, 4), "2回目");
  }
}

TEST(MoveEntryKeysTest, OperationKeysReturnAtOnce) {
  for (const char* key : {"4", "7", "8"}) {
    Session game;
    int highlighted = 0;
    game.backend.on_wait = [&] {
      for (auto p : game.screen.Drawing().points) highlighted += (p == 7);
    };
    game.Play(std::string("3") + key);
    EXPECT_EQ(game.State().IMO, key[0] - '0');
    EXPECT_EQ(game.State().IDS, 0);
    EXPECT_EQ(highlighted, 0);
  }
}

}  // namespace

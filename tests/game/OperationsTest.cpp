// Operations 7, 8 and 9, and the full history.
#include <gtest/gtest.h>

#include "support/Board.h"
#include "support/Session.h"

namespace {

using testing_support::Cells;
using testing_support::DrawingHash;
using testing_support::Ending;
using testing_support::Keys;
using testing_support::Prompt;
using testing_support::PromptShown;
using testing_support::Row;
using testing_support::Session;

TEST(OperationsTest, SevenStartsAgainWithTheSameDisks) {
  Session fresh;
  fresh.Play("4");
  Session session;
  session.Play(Keys({"4", "12", "13", "7", "5", "6"}));  // 5 and 6 have nothing to work on after 7
  EXPECT_EQ(session.State().IDS, 0);
  EXPECT_EQ(session.State().EN, 4);
  EXPECT_EQ(DrawingHash(session.screen), DrawingHash(fresh.screen));
  EXPECT_EQ(testing_support::TextDump(session.screen), testing_support::TextDump(fresh.screen));
  EXPECT_EQ(session.backend.bells, fresh.backend.bells + 4 + 1);  // no disk-count prompt
}

TEST(OperationsTest, EightAsksForANewDiskCount) {
  Session session;
  int prompts = 0;
  session.backend.on_wait = [&] {
    prompts += Cells(session.screen, 40, 2, 35) == "円盤の数を入力して！（２から７枚）?";
  };
  session.Play(Keys({"4", "12", "8", "4", "13"}));
  EXPECT_EQ(prompts, 2);
  EXPECT_EQ(session.State().EN, 4);
  EXPECT_EQ(session.State().IDS, 1);
  EXPECT_EQ(session.State().BES[3], 1);  // a fresh game: the earlier move is gone
  EXPECT_EQ(testing_support::BoardFault(session.State()), "");
}

TEST(OperationsTest, NineClearsTheTextAndEnds) {
  Session session;
  // Ended by the game, with a key still typed ahead.
  EXPECT_EQ(session.Play(Keys({"3", "13", "9", "1"})), Ending::kGameEnded);
  EXPECT_EQ(testing_support::TextDump(session.screen), std::string(24, '\n'));
  EXPECT_EQ(session.screen.TextColour(), 7);
}

TEST(OperationsTest, TheHistoryHolds300MovesAndThe301stIsRefused) {
  Session session;
  std::string keys = "2";
  for (int i = 0; i < 150; ++i) keys += "1221";  // the small disk there and back
  keys += Keys({"1", "3", "2"});  // three peg keys at the full history: each a bell, none taken
  keys += Keys({"6", "13"});      // an undo makes room for one move again
  int last_source_bells = 0;
  std::vector<int> bells_at_full;
  session.backend.on_wait = [&] {
    if (session.State().IDS == 300 && PromptShown(session.screen) == Prompt::kSource) {
      EXPECT_EQ(Cells(session.screen, 66, 3, 7), "301回目");
      bells_at_full.push_back(session.backend.bells - last_source_bells);
    }
    last_source_bells = session.backend.bells;
  };
  session.Play(keys);
  // The prompt, one bell per refusal, and the prompt once the history is full again.
  EXPECT_EQ(bells_at_full, (std::vector<int>{1, 1, 1, 1, 1}));
  const auto& s = session.State();
  EXPECT_EQ(s.IDS, 300);
  EXPECT_EQ(s.IDO[300][0], 1);
  EXPECT_EQ(s.IDO[300][1], 3);
  EXPECT_EQ(testing_support::BoardFault(s), "");
}

}  // namespace

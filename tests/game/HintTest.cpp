// The hint's key at each read the game makes, and the read in progress as the game keeps it.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "support/Session.h"

namespace {

using game::Read;
using testing_support::Keys;
using testing_support::Session;

// 150 moves of the top disk there and back: the start again, with 300 moves in the history.
void FillTheHistory(game::GameState& s) {
  for (int m = 1; m <= game::kHistory; ++m)
    s.IDO[m] = m % 2 == 1 ? std::array{1, 2} : std::array{2, 1};
  s.IDS = game::kHistory;
}

TEST(HintTest, TheKeyAtEachPromptAndNothingWhereThereIsNone) {
  struct Case {
    const char* what;
    std::string keys;  // typed before the last read
    Read read;         // the last read
    char32_t hint;
    bool full = false;  // the history is full at the first move prompt
  };
  const Case cases[] = {
      {"the disk-count prompt", "", Read::kDiskCount, 0},
      {"the start: towards peg 3", "3", Read::kSource, U'1'},
      {"the disk to move next lit", "31", Read::kDestination, U'3'},
      {"another disk lit", Keys({"3", "13", "3"}), Read::kDestination, U'0'},
      {"nothing lit yet on an empty peg", Keys({"3", "13", "2"}), Read::kSource, U'1'},
      // After 5 to peg 2 that peg is one move nearer than peg 3: 6 goes to peg 3 first.
      {"peg 2 nearer", Keys({"3", "12"}), Read::kSource, U'1'},
      {"peg 2 nearer, its disk lit", Keys({"3", "12", "1"}), Read::kDestination, U'3'},
      {"a finished tower", Keys({"2", "12", "13", "23"}), Read::kSource, 0},
      {"a disk of a finished tower lit", Keys({"2", "12", "13", "23", "3"}), Read::kDestination, 0},
      {"a full history", "2", Read::kSource, 0, true},
      {"the history one short of full", "26", Read::kSource, U'1', true},
      {"its last move under way", "261", Read::kDestination, U'3', true},
  };
  for (const Case& c : cases) {
    Session session;
    Read read = Read::kNone;
    char32_t hint = U'?';
    session.backend.on_wait = [&] {
      if (c.full && session.State().IDS == 0 && session.game.Reading() == Read::kSource) {
        FillTheHistory(session.game.State());
      }
      read = session.game.Reading();
      hint = session.game.HintKey();
    };
    session.Play(c.keys);
    EXPECT_EQ(read, c.read) << c.what;
    EXPECT_EQ(hint, c.hint) << c.what;
  }
}

TEST(HintTest, ReplaysHoldsAndTheCompletionsPauseHaveNoHint) {
  Session session;
  std::set<Read> reads;  // the reads seen while the logic runs
  bool hinted = false;
  session.backend.on_pump = [&](screen::Inbox& inbox) {
    const Read read = session.game.Reading();
    reads.insert(read);
    if (read == Read::kReplay || read == Read::kHold || read == Read::kCompletion) {
      hinted |= session.game.HintKey() != 0;
    }
    if (read == Read::kReplay && session.State().T == game::kReplayPauseLast) inbox.Push(U' ');  // a hold
    if (read == Read::kHold && session.State().A.empty()) inbox.Push(U' ');
  };
  session.Play(Keys({"2", "12", "13", "23", "5"}));
  EXPECT_TRUE(reads.contains(Read::kReplay) && reads.contains(Read::kHold) &&
              reads.contains(Read::kCompletion));
  EXPECT_FALSE(hinted);
}

}  // namespace

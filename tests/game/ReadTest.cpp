// Which read is in progress, as the hint and the pointer see it through a whole game.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/Session.h"

namespace game {
inline void PrintTo(Read read, std::ostream* out) {
  static constexpr const char* kNames[] = {"none",   "disk count", "source",    "destination",
                                           "replay", "hold",       "completion"};
  *out << kNames[static_cast<int>(read)];
}
}  // namespace game

namespace {

using game::Read;
using testing_support::Keys;
using testing_support::Session;

TEST(ReadTest, EachReadIsInProgressFromItsPromptToItsKey) {
  Session session;
  std::vector<Read> seen;  // each change, in order
  bool held = false, resumed = false;
  session.backend.on_pump = [&](screen::Inbox& keys) {
    const Read read = session.game.Reading();
    if (seen.empty() || seen.back() != read) seen.push_back(read);
    // The replay is held at its first poll and resumed from the hold.
    if (read == Read::kReplay && !held) {
      keys.Push(U' ');
      held = true;
    }
    if (read == Read::kHold && !resumed) {
      keys.Push(U' ');
      resumed = true;
    }
  };
  // A refused disk count, a refused source and a cancel; the tower finished; a replay; quit.
  session.Play(Keys({"1", "2", "3", "10", "12", "13", "23", "5", "9"}));

  const std::vector<Read> expected = {
      Read::kNone,  // the coordinate space, before the title screen
      Read::kDiskCount,   Read::kNone,
      Read::kSource,                    // "3" refused, then "1"
      Read::kDestination, Read::kNone,  // cancelled by "0"
      Read::kSource,      Read::kDestination, Read::kNone,        Read::kSource, Read::kDestination,
      Read::kNone,        Read::kSource,      Read::kDestination, Read::kNone,   Read::kCompletion,
      Read::kNone,        Read::kSource,      Read::kNone,  // "5"
      Read::kReplay,      Read::kHold,        Read::kReplay,      Read::kNone,   Read::kCompletion,
      Read::kNone,        Read::kSource,      Read::kNone,  // "9", and the end of the program
  };
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(held && resumed);
}

// The window closed in the middle of each read: however the logic is left, no read stays behind.
TEST(ReadTest, NoReadOutlastsTheProgramLeftInTheMiddleOfIt) {
  for (const Read read : {Read::kDiskCount, Read::kSource, Read::kDestination, Read::kReplay,
                          Read::kHold, Read::kCompletion}) {
    SCOPED_TRACE(testing::PrintToString(read));
    Session session;
    bool held = false, left = false;
    session.backend.on_pump = [&](screen::Inbox& keys) {
      const Read now = session.game.Reading();
      if (now == Read::kReplay && !held) {
        keys.Push(U' ');
        held = true;
      }
      if (now == read && !left) {
        left = true;
        throw screen::ProgramEnd{};
      }
    };
    // A tower of two disks finished, and replayed.
    session.Play(Keys({"2", "12", "13", "23", "5"}));
    EXPECT_TRUE(left);
    EXPECT_EQ(session.game.Reading(), Read::kNone);
  }
}

}  // namespace

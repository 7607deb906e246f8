// A long random stream of keys never breaks the board, the history or the prompts.
#include <gtest/gtest.h>

#include <random>

#include "support/Board.h"
#include "support/Planes.h"
#include "support/Session.h"

namespace {

using testing_support::Prompt;
using testing_support::PromptShown;
using testing_support::ReplayRunning;
using testing_support::Session;

TEST(RandomKeysTest, AnyKeysKeepTheGameWhole) {
  Session session;
  const auto& s = session.State();
  const auto& scr = session.screen;
  std::mt19937 random(20261222);
  const std::u32string noise = U"0123456789012345678901234567890123 \r\x1b\t\bqZ?円";
  int keys = 0, replays = 0, moves_at_full = 0, checks = 0;
  char32_t planned_destination = 0;

  auto pick = [&](const std::u32string& from) { return from[random() % from.size()]; };
  // Phase two plays legal moves until the history is full and beyond.
  auto legal_move = [&]() -> std::pair<char32_t, char32_t> {
    for (;;) {
      const int from = 1 + static_cast<int>(random() % 3), to = 1 + static_cast<int>(random() % 3);
      if (from != to && s.BES[from] > 0 && s.BJO[from][s.BES[from]] < s.BJO[to][s.BES[to]])
        return {U'0' + from, U'0' + to};
    }
  };

  session.backend.on_wait = [&] {
    ++keys;
    const bool at_source = PromptShown(scr) == Prompt::kSource;
    const bool at_destination = PromptShown(scr) == Prompt::kDestination;
    checks += at_source;
    ASSERT_EQ(testing_support::PromptFault(scr, s), "") << "after key " << keys;
    char32_t key;
    if (keys < 2500) {
      key = pick(noise);
      // Replays are slow (0.9 million passes a move) and 9 would end the run early.
      if (key == U'5' && (s.IDS > 4 || replays >= 5)) key = U'4';
      if (key == U'5') ++replays;
      if (key == U'9') key = U'7';
      if (key == U'8' && random() % 4 != 0) key = U'0';
    } else if (s.IDS < game::kHistory || moves_at_full < 6) {
      if (at_source && s.IDS == game::kHistory) ++moves_at_full;
      if (at_destination && planned_destination != 0) {
        key = planned_destination;
        planned_destination = 0;
      } else if (at_source && random() % 8 != 0) {
        const auto [from, to] = legal_move();
        key = from;
        planned_destination = to;
      } else {
        key = at_source || at_destination ? pick(U"04x\r") : pick(U"3");
        if (key == U'0' && at_source) planned_destination = 0;
      }
    } else {
      key = U'9';
    }
    session.backend.script.push_back(key);
  };
  session.backend.on_pump = [&](screen::Inbox& buffer) {
    // Keys typed while a replay runs or holds.
    if (ReplayRunning(scr) && random() % game::kReplayPauseLast == 0) buffer.Push(pick(U" \rx1"));
  };

  EXPECT_EQ(session.Play(""), testing_support::Ending::kGameEnded);  // the key 9 at the end
  EXPECT_EQ(s.IDS, game::kHistory);
  EXPECT_GE(moves_at_full, 6);
  EXPECT_GT(checks, 1000);
  EXPECT_EQ(testing_support::TextFault(scr), "");
  EXPECT_EQ(testing_support::DrawingFault(scr), "");
}

}  // namespace

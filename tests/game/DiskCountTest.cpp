// The disk-count prompt and the board it sets up.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "support/Board.h"
#include "support/Session.h"

namespace {

using testing_support::Cells;
using testing_support::DrawingHash;
using testing_support::Keys;
using testing_support::Prompt;
using testing_support::PromptShown;
using testing_support::Row;
using testing_support::Session;

constexpr std::string_view kPrompt = "円盤の数を入力して！（２から７枚）?";

TEST(DiskCountTest, RefusesEveryKeyButTwoToSeven) {
  Session session;
  int prompts = 0;
  session.backend.on_wait = [&] {
    if (session.State().EN >= 2 && session.State().EN <= 7) return;  // past the prompt
    ++prompts;
    EXPECT_EQ(Cells(session.screen, 40, 2, 35), kPrompt);
    EXPECT_EQ(Row(session.screen, 3), std::string(80, ' '));
    EXPECT_EQ(PromptShown(session.screen), Prompt::kDiskCount);
    EXPECT_EQ(session.backend.bells, prompts);  // one bell for every prompt
  };
  session.Play(Keys({"0", "1", "8", "9", "a", " ", "\r", "?", "\x1b", "4"}));
  EXPECT_EQ(prompts, 10);
  EXPECT_EQ(session.State().EN, 4);
  EXPECT_EQ(Row(session.screen, 2).substr(40), "円盤の数は、4枚" + std::string(25, ' '));
}

TEST(DiskCountTest, ARefusalRedrawsOnlyThePrompt) {
  Session session;
  const auto& scr = session.screen;
  // The title screen as the first prompt shows it: the drawing, and the text but for the
  // prompt's own cells (row 2 from column 40 and row 3 up to it).
  auto title = [&] {
    std::string text = Cells(scr, 0, 2, 40) + Cells(scr, 40, 3, 40);
    for (int row = 0; row < screen::kRows; ++row)
      if (row != 2 && row != 3) text += Row(scr, row);
    return std::make_pair(DrawingHash(scr), text);
  };
  std::optional<std::pair<std::uint64_t, std::string>> first;
  int changes = 0;
  session.backend.on_wait = [&] {
    if (!first) first = title();
  };
  session.backend.on_pump = [&](screen::Inbox&) {
    const int count = session.State().EN;
    if (first && !(count >= 2 && count <= 7)) changes += title() != *first;
  };
  session.Play(Keys({"0", "9", "x", "3"}));
  EXPECT_EQ(changes, 0);
}

TEST(DiskCountTest, TheSmallestAndTheLargestTower) {
  struct Case {
    const char* key;
    int count;
  } const cases[] = {{"2", 2}, {"7", 7}};
  for (const Case& c : cases) {
    Session session;
    session.Play(c.key);
    const auto& s = session.State();
    SCOPED_TRACE(c.count);
    EXPECT_EQ(s.EN, c.count);
    EXPECT_EQ(s.BES[1], c.count);
    EXPECT_EQ(s.BES[2] + s.BES[3], 0);
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(s.BJO[1][k], k <= c.count ? 8 - k : 0);
    EXPECT_EQ(testing_support::BoardFault(s), "");
    // Every disk stands drawn at rest on its level, the widest at the bottom.
    for (int k = 1; k <= c.count; ++k) {
      const int top = 300 - 16 * k, half = 10 * (8 - k);
      EXPECT_EQ(session.screen.Drawing().At(88 - half + 1, top + 8), 15);
      EXPECT_EQ(session.screen.Drawing().At(88 - half, top + 8), 5);
      EXPECT_EQ(session.screen.Drawing().At(88 - half - 1, top + 8), 9);
    }
    EXPECT_EQ(session.screen.Drawing().At(88, 300 - 16 * (c.count + 1)), 3);  // bare post above
    EXPECT_EQ(Cells(session.screen, 40, 2, 15), std::string("円盤の数は、") + c.key + "枚");
  }
}

}  // namespace

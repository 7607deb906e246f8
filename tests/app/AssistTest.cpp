// The hint and the demonstration in whole games on the scripted backend and its clock: keys
// typed for the player, exactly as the player's own would be.
#include "app/Assist.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/Keypad.h"
#include "game/ShortestWay.h"
#include "support/AssistedSession.h"
#include "support/Board.h"

namespace {

using namespace std::chrono_literals;
using testing_support::AssistedSession;
using testing_support::Ending;
using testing_support::Keys;
using testing_support::LeastMoves;
using testing_support::OutcomeOf;
using testing_support::Prompt;
using testing_support::PromptShown;
using testing_support::Row;

constexpr int kF1 = game::kHintFunctionKey;
constexpr int kF2 = game::kDemonstrationFunctionKey;

TEST(AssistTest, HintsPlayTheLeastMovesExactlyAsTypedKeysWould) {
  AssistedSession hinted;
  hinted.TypeThenPress("3", kF1, 14);
  EXPECT_EQ(hinted.Play(""), Ending::kScriptRanOut);

  testing_support::Session typed;
  typed.Play("3" + LeastMoves(3, 1, 3));
  EXPECT_EQ(OutcomeOf(hinted), OutcomeOf(typed));
  EXPECT_EQ(hinted.State().IDS, 7);
  EXPECT_EQ(hinted.State().BES[3], 3);
  EXPECT_NE(Row(hinted.screen, 5).find("7回で完成です！ 　＊＊　すばらしい　＊＊"),
            std::string::npos);
}

TEST(AssistTest, AHintWhereThereIsNoneTypesNothing) {
  struct Case {
    const char* what;
    std::string before, after;  // typed before the hint and after it
  };
  const Case cases[] = {
      {"at the disk-count prompt", "", "313"},
      {"on a finished tower", Keys({"2", "12", "13", "23"}), "4"},
      {"with a disk of a finished tower lit", Keys({"2", "12", "13", "23", "3"}), "0"},
  };
  for (const Case& c : cases) {
    AssistedSession hinted;
    hinted.TypeThenPress(c.before, kF1);
    hinted.Play(c.after);
    testing_support::Session typed;
    typed.Play(c.before + c.after);
    EXPECT_EQ(OutcomeOf(hinted), OutcomeOf(typed)) << c.what;
  }
}

TEST(AssistTest, AHintPressedWhileTheLogicIsBusyAnswersTheReadItReaches) {
  // Three presses and a typed key in one go, as the window may hand them over: each press is
  // answered at the read it reaches, the typed key after them.
  AssistedSession hinted;
  hinted.backend.Type("3");
  bool pressed = false;
  hinted.backend.on_pump = [&](screen::Inbox& inbox) {
    // The board being set up, after the disk count was read.
    if (pressed || hinted.State().EN != 3 || hinted.game.Reading() != game::Read::kNone) return;
    pressed = true;
    const screen::Request f1{.kind = screen::Request::Kind::kFunctionKey, .function_key = kF1};
    inbox.Ask(f1);
    inbox.Ask(f1);
    inbox.Push(U'4');
    inbox.Ask(f1);
  };
  hinted.Play("");
  EXPECT_EQ(hinted.State().IDS, 2);
  ASSERT_EQ(hinted.State().IDO[1], (std::array{1, 3}));
  EXPECT_EQ(hinted.State().IDO[2][0], 1);  // size 6 lit after the key 4
  EXPECT_EQ(PromptShown(hinted.screen), Prompt::kDestination);
}

TEST(AssistTest, TheDemonstrationFinishesSevenDisksInTheLeastMovesAtTheReplaysPace) {
  AssistedSession session;
  std::vector<screen::TimePoint> moves;  // when the source prompt of move m + 1 came
  session.backend.on_wait = [&] {
    const auto made = static_cast<std::size_t>(session.State().IDS);
    if (PromptShown(session.screen) == Prompt::kSource && moves.size() == made) {
      moves.push_back(session.backend.clock);
    }
  };
  session.TypeThenPress("7", kF2);
  EXPECT_EQ(session.Play(""), Ending::kScriptRanOut);
  EXPECT_FALSE(session.assist.help.Demonstrating());
  EXPECT_EQ(session.State().IDS, 127);
  EXPECT_EQ(session.State().BES[3], 7);
  EXPECT_NE(Row(session.screen, 5).find("127回で完成です！ 　＊＊　すばらしい　＊＊"),
            std::string::npos);
  EXPECT_EQ(testing_support::BoardFault(session.State()), "");
  // The first key at once, then one every half of a replayed move: a move as long as a replayed
  // one on the scripted clock (the last one's prompt comes after the completion's pause as well).
  const double replayed_move = testing_support::Milliseconds(game::kReplayedMove);
  ASSERT_EQ(moves.size(), 128u);
  for (std::size_t m = 2; m < moves.size() - 1; ++m) {
    EXPECT_NEAR(testing_support::Milliseconds(moves[m] - moves[m - 1]), replayed_move, 1)
        << "move " << m;
  }
}

TEST(AssistTest, TheDemonstrationGoesOnFromAnyPositionAndPrompt) {
  struct Case {
    const char* what;
    std::string keys;
  };
  const Case cases[] = {
      {"mid-game, at the source prompt", Keys({"4", "12", "13", "21", "32", "13"})},
      {"mid-game, a disk lit that is not the next", Keys({"4", "12", "13", "21", "2"})},
      {"towards peg 2", Keys({"5", "12"})},
  };
  for (const Case& c : cases) {
    // Where the demonstration starts: the moves made and the least still needed. The lit
    // disk has not moved yet, and its source is not a move made.
    testing_support::Session before;
    before.Play(c.keys);
    const int made = before.State().IDS - (PromptShown(before.screen) == Prompt::kDestination);
    const int left = game::ShortestWay(game::PositionOf(before.State())).moves_left;

    AssistedSession session;
    session.TypeThenPress(c.keys, kF2);
    session.Play("");
    EXPECT_EQ(session.State().IDS, made + left) << c.what;
    EXPECT_TRUE(session.State().BES[2] == session.State().EN ||
                session.State().BES[3] == session.State().EN)
        << c.what;
    EXPECT_NE(Row(session.screen, 5).find(std::to_string(made + left) + "回で完成です！"),
              std::string::npos)
        << c.what;
  }
}

TEST(AssistTest, AnyKeyOrAPressOrTheSameKeyAgainStopsTheDemonstrationAKeyWithoutACharacterDoesNot) {
  enum class Input { kTyped, kFunctionKey, kPress, kDrag };
  struct Case {
    const char* what;
    Input input;
    char32_t key;  // typed, or a function key's number
    bool stops;
  };
  // "9" would end the game, F1 would type a hint, and the press would choose the disk on peg 2.
  const Case cases[] = {
      {"a typed key", Input::kTyped, U'9', true},
      {"F2 again", Input::kFunctionKey, kF2, true},
      {"F1", Input::kFunctionKey, kF1, true},
      {"a press on peg 2", Input::kPress, 0, true},
      {"a drag from peg 2 to peg 3", Input::kDrag, 0, true},  // its release types nothing
      {"F5, a key without a character", Input::kFunctionKey, 5, false},
  };
  for (const Case& c : cases) {
    AssistedSession session;
    session.backend.on_wait = [&, done = false]() mutable {
      if (done || session.State().IDS != 3 || PromptShown(session.screen) != Prompt::kSource) {
        return;
      }
      done = true;
      if (c.input == Input::kTyped) {
        session.backend.script.push_back(c.key);
      } else if (c.input == Input::kPress) {
        session.Press({200, 310});
      } else if (c.input == Input::kDrag) {
        session.Drag({200, 310}, {408, 340});
      } else {
        session.backend.PressFunctionKey(static_cast<int>(c.key));
      }
    };
    session.TypeThenPress("3", kF2);
    EXPECT_EQ(session.Play(""), Ending::kScriptRanOut) << c.what;
    EXPECT_FALSE(session.assist.help.Demonstrating()) << c.what;
    EXPECT_EQ(session.State().IDS, c.stops ? 3 : 7) << c.what;
    EXPECT_EQ(PromptShown(session.screen), Prompt::kSource) << c.what;
  }
}

TEST(AssistTest, TheDemonstrationStopsByItselfAtAFullHistory) {
  // Two disks at the start with 298 moves made: two moves more fill the history, one short of
  // the tower.
  AssistedSession session;
  session.backend.on_wait = [&] {
    game::GameState& s = session.game.State();
    if (s.IDS != 0 || session.game.Reading() != game::Read::kSource) return;
    for (int m = 1; m <= 298; ++m) s.IDO[m] = m % 2 == 1 ? std::array{1, 2} : std::array{2, 1};
    s.IDS = 298;
  };
  session.TypeThenPress("2", kF2);
  EXPECT_EQ(session.Play(""), Ending::kScriptRanOut);
  EXPECT_FALSE(session.assist.help.Demonstrating());
  EXPECT_EQ(session.State().IDS, game::kHistory);
  EXPECT_EQ(session.State().BES, (std::array{0, 0, 1, 1}));
  EXPECT_EQ(Row(session.screen, 5).find("回で完成です"), std::string::npos);
}

TEST(AssistTest, HintedMovesCountAndAreUndoneAndReplayedAsTypedOnes) {
  // The demonstration finishes three disks; then 6 takes its last move back, and 5 replays the
  // six that are left and the check after it finds no tower.
  AssistedSession session;
  session.backend.on_wait = [&, typed = false]() mutable {
    if (typed || session.assist.help.Demonstrating() || session.State().IDS != 7) return;
    typed = true;
    session.backend.Type("65");
  };
  session.TypeThenPress("3", kF2);
  EXPECT_EQ(session.Play(""), Ending::kScriptRanOut);
  EXPECT_EQ(session.State().IDS, 6);
  EXPECT_EQ(session.State().BES, (std::array{0, 1, 0, 2}));
  EXPECT_EQ(testing_support::BoardFault(session.State()), "");

  testing_support::Session typed;
  typed.Play("3" + LeastMoves(3, 1, 3) + "65");
  EXPECT_EQ(OutcomeOf(session), OutcomeOf(typed));
}

}  // namespace

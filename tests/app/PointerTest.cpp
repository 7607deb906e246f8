// The pointer in whole games on the scripted backend: a press types the key of the place pressed,
// exactly as the key typed then would, and nothing where there is none.
#include <gtest/gtest.h>

#include <array>

#include "support/AssistedSession.h"

namespace {

using game::Read;
using screen::Request;
using testing_support::AssistedSession;
using testing_support::Keys;
using testing_support::OutcomeOf;
using testing_support::Point;

constexpr int kPrimary = screen::kPrimaryButton;
constexpr int kSecondary = screen::kSecondaryButton;

// Points of the picture: one in each peg's area, a menu line's, the cancel line's, and places
// that type nothing at a prompt.
constexpr Point kPeg[] = {{}, {88, 200}, {200, 310}, {408, 340}};
constexpr Point kUndo{580, 341};
constexpr Point kReplay{570, 325};
constexpr Point kCancel{600, 258};
constexpr Point kNowhere{600, 60};
constexpr Point kOffPicture{-1, -1};

TEST(PointerTest, PressesPlayAsTheKeysOfThePlacesPressed) {
  AssistedSession pressed;
  pressed.Press(kPeg[3]);  // at the disk-count prompt: nothing, not three disks
  pressed.backend.Type("2");
  pressed.Press(kNowhere);
  pressed.Press(kOffPicture);
  pressed.Press(kPeg[1]);
  pressed.Press(kCancel);  // "0"
  pressed.Press(kCancel);  // at the source prompt: nothing
  pressed.Press(kPeg[1]);
  pressed.Press(kNowhere, kSecondary);  // "0" anywhere
  for (const auto& [from, to] : {std::array{1, 2}, {1, 3}, {2, 3}}) {
    pressed.Press(kPeg[from]);
    pressed.Press(kPeg[to]);
  }
  pressed.Press(kUndo);
  pressed.Press(kReplay);
  pressed.Play("");

  testing_support::Session typed;
  typed.Play(Keys({"2", "1", "0", "1", "0", "12", "13", "23", "6", "5"}));
  EXPECT_EQ(OutcomeOf(pressed), OutcomeOf(typed));
  EXPECT_EQ(pressed.State().IDS, 2);
}

TEST(PointerTest, DuringAReplayAPressCutsItAndTheOtherButtonHoldsIt) {
  // Held at its first move, a press of the primary button there dropped as Return is, resumed,
  // and cut at its second move: as the keys typed at those moments do.
  const auto replay = [](testing_support::Session& session, auto type) {
    int step = 0;
    session.backend.on_pump = [&session, type, step](screen::Inbox& inbox) mutable {
      const Read read = session.game.Reading();
      if (step == 0 && read == Read::kReplay) {
        type(inbox, kSecondary), step = 1;
      } else if (step == 1 && read == Read::kHold) {
        type(inbox, kPrimary), type(inbox, kSecondary), step = 2;
      } else if (step == 2 && read == Read::kReplay) {
        type(inbox, kPrimary), step = 3;
      }
    };
    session.Play(Keys({"3", "13", "12", "32", "5"}));
  };
  AssistedSession pressed;
  replay(pressed, [](screen::Inbox& inbox, int button) {
    inbox.Ask({.kind = Request::Kind::kPress, .button = button, .x = 300, .y = 100});
  });
  testing_support::Session typed;
  replay(typed,
         [](screen::Inbox& inbox, int button) { inbox.Push(button == kPrimary ? U'\r' : U' '); });
  EXPECT_EQ(OutcomeOf(pressed), OutcomeOf(typed));
  EXPECT_EQ(pressed.State().IDS, 2);  // cut at the second move
}

TEST(PointerTest, APressBehindAHintNotYetAnsweredTypesAfterIt) {
  // The hint's key (1, the source of the first move) comes first; the press's 2 is the move's
  // destination. The other way round, 2 would be refused as a source.
  AssistedSession session;
  session.backend.Type("3");
  bool asked = false;
  session.backend.on_pump = [&](screen::Inbox& inbox) {
    // The board being set up, after the disk count was read.
    if (asked || session.State().EN != 3 || session.game.Reading() != Read::kNone) return;
    asked = true;
    inbox.Ask({.kind = Request::Kind::kFunctionKey, .function_key = game::kHintFunctionKey});
    inbox.Ask({.kind = Request::Kind::kPress, .button = kPrimary, .x = kPeg[2].x, .y = kPeg[2].y});
  };
  session.Play("");
  EXPECT_EQ(session.State().IDS, 1);
  EXPECT_EQ(session.State().IDO[1], (std::array{1, 2}));
}

}  // namespace

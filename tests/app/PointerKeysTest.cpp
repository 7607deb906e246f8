// The pointer in whole games on the scripted backend: a press types the key of the place pressed,
// exactly as the key typed then would, and nothing where there is none; a drag from peg to peg
// types the move's two keys, and its release nothing where the move's destination is not read.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/Keypad.h"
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

TEST(PointerKeysTest, PressesPlayAsTheKeysOfThePlacesPressed) {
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

TEST(PointerKeysTest, DuringAReplayAPressCutsItAndTheOtherButtonHoldsIt) {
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

TEST(PointerKeysTest, DragsPlayAsTheKeysOfTheirPegs) {
  AssistedSession dragged;
  dragged.backend.Type("3");
  dragged.Drag(kPeg[2], kPeg[3]);  // from an empty peg: refused, and its release types nothing
  dragged.Drag(kPeg[1], kPeg[3]);
  dragged.Drag(kPeg[1], kPeg[3]);  // larger onto smaller: refused with its bells, the disk lit
  dragged.Press(kNowhere, kSecondary);
  dragged.Drag(kPeg[1], kPeg[1]);      // let go where pressed: the disk stays lit ...
  dragged.Drag(kPeg[2], kPeg[2]);      // ... and a click makes the move
  dragged.Drag(kPeg[3], kOffPicture);  // let go off the picture: lit still
  dragged.Drag(kPeg[2], kPeg[1]);   // pressed at the destination prompt: its release types nothing
  dragged.Drag(kNowhere, kPeg[1]);  // a press that types nothing begins no drag
  dragged.Drag(kPeg[1], kUndo);     // let go over a menu line: nothing
  dragged.Press(kNowhere, kSecondary);
  dragged.Drag(kPeg[1], kPeg[3]);
  dragged.Drag(kPeg[2], kPeg[3]);
  dragged.Play("");

  testing_support::Session typed;
  typed.Play(Keys({"3", "2", "13", "13", "0", "1", "2", "3", "2", "1", "0", "13", "23"}));
  EXPECT_EQ(OutcomeOf(dragged), OutcomeOf(typed));
  EXPECT_EQ(dragged.State().IDS, 5);
  EXPECT_EQ(dragged.State().IDO[5], (std::array{2, 3}));
}

TEST(PointerKeysTest, RequestsWhileTheLogicIsBusyTypeForTheReadsThatTakeThem) {
  // Asked while the board is set up, after the disk count was read.
  const auto press = [](Point at) {
    return Request{.kind = Request::Kind::kPress, .button = kPrimary, .x = at.x, .y = at.y};
  };
  const auto release = [](Point at) {
    return Request{.kind = Request::Kind::kRelease, .button = kPrimary, .x = at.x, .y = at.y};
  };
  const Request hint{.kind = Request::Kind::kFunctionKey, .function_key = game::kHintFunctionKey};
  struct Case {
    const char* what;
    std::vector<Request> requests;
    std::array<int, 2> first_move;  // {0, 0}: none made
  };
  const Case cases[] = {
      // The hint's key (1, the source of the first move) comes first; the press's 2 is the
      // move's destination. The other way round, 2 would be refused as a source.
      {"a press behind a hint not yet answered", {hint, press(kPeg[2])}, {1, 2}},
      // The press's key waits for the source prompt and the release's for the destination.
      {"a drag", {press(kPeg[1]), release(kPeg[2])}, {1, 2}},
      // Refused at the source prompt, the press leaves its release to be taken there too, where
      // it types nothing.
      {"a drag from an empty peg", {press(kPeg[2]), release(kPeg[3])}, {0, 0}},
  };
  for (const Case& c : cases) {
    AssistedSession session;
    session.backend.Type("3");
    bool asked = false;
    session.backend.on_pump = [&](screen::Inbox& inbox) {
      if (asked || session.State().EN != 3 || session.game.Reading() != Read::kNone) return;
      asked = true;
      for (const Request& request : c.requests) inbox.Ask(request);
    };
    session.Play("");
    EXPECT_EQ(session.State().IDS, c.first_move[0] == 0 ? 0 : 1) << c.what;
    EXPECT_EQ(session.State().IDO[1], c.first_move) << c.what;
    EXPECT_EQ(testing_support::PromptShown(session.screen), testing_support::Prompt::kSource)
        << c.what;
  }
}

TEST(PointerKeysTest, DuringADragTheHandShowsOverThePegsItCouldBeLetGoOn) {
  AssistedSession session;
  session.backend.Type("3");
  session.Press(kPeg[1]);
  std::vector<std::array<bool, 4>> seen;  // at each wait: over pegs 1, 2, 3 and the undo line
  session.backend.on_wait = [&] {
    const auto at = [&](Point p) { return session.assist.hook.Pointable(p.x, p.y); };
    seen.push_back({at(kPeg[1]), at(kPeg[2]), at(kPeg[3]), at(kUndo)});
    if (seen.size() == 3) session.Release(kPeg[1]);
  };
  session.Play("");
  using Seen = std::array<bool, 4>;
  EXPECT_EQ(seen, (std::vector<Seen>{
                      {false, false, false, false},  // the disk count: no press types
                      {true, true, true, true},      // the source prompt, pressed not yet taken
                      {false, true, true, false},    // the destination, the disk on peg 1 lit
                      {true, true, true, true},      // let go on its own peg: a press's places
                  }));
}

}  // namespace

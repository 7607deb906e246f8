// The hint and the demonstration: keys typed for the player from the shortest way to a finished
// tower, as if the player had typed them; and the pointer, whose presses type the keys of the
// places pressed.
#pragma once

#include <chrono>

#include "game/Game.h"
#include "game/Keypad.h"
#include "screen/Input.h"
#include "screen/KeyBuffer.h"

namespace app {

// Joins the screen services' requests to the game's answers. The hint's function key (F1, or
// the page's button for it) enters the key buffer as its code, in order with the typed keys, and
// types the hint's key for the read that takes it: one press, one key, or nothing where the hint
// has none. The demonstration's (F2) starts the demonstration, which types the hint's key at each
// read, the first at once and then one every kDemonstrationPace, until the hint has none (the
// tower is finished, or the logic is at a read with no hint). Any key of the player that types a
// character, a click, or either of the two function keys while it runs stops it and does nothing
// else; other keys without a character do nothing, as they always do. A press of the pointer
// types the key of the place of the picture pressed for the read in progress (game::PressKey), as
// a key typed then would; the pointer shows a hand where a press types one. A press of the
// primary button that types a move's source peg begins a drag: letting go over another peg
// enters the key buffer as a code, in order with the typed keys, that types that peg's digit
// when the read that takes it is the destination of the move from the pressed peg, and nothing
// otherwise (the press was refused, or cancelled); letting go elsewhere types nothing. While a
// drag that can type is under way, the pointer shows a hand over the pegs it could be let go on.
// The press that stops the demonstration begins no drag.
class Assist : public screen::InputHook {
 public:
  // Two keys a move, a move as long as a replayed one.
  static constexpr std::chrono::milliseconds kDemonstrationPace = game::kDemonstrationPace;

  explicit Assist(const game::Game& game) : game_(game) {}

  void OnRequest(const screen::Request& request, screen::TimePoint now,
                 screen::KeyBuffer& keys) override;
  bool OnTypedKey(char32_t key) override;
  char32_t OnTake(char32_t code) override;
  screen::TimePoint NextDue() const override;
  void OnTimer(screen::TimePoint now, screen::KeyBuffer& keys) override;
  void OnWait(screen::TimePoint now, screen::KeyBuffer& keys) override;
  bool Pointable(int x, int y) const override;

  bool Demonstrating() const { return demonstrating_; }

 private:
  // Whether the logic is at a read that has no hint whatever the board: the disk count, a
  // replay, its hold, the completion's pause.
  bool AtReadWithoutHint() const;
  // Whether letting go of the drag under way may type: the logic reads the destination of the
  // move from the pressed peg, or is between reads on its way there.
  bool DragCanType() const;
  void Release(const screen::Request& request, screen::KeyBuffer& keys);

  const game::Game& game_;
  int drag_source_ = 0;  // the peg the drag under way was pressed on, 0 for none
  bool demonstrating_ = false;
  screen::TimePoint next_key_{};  // when the demonstration types its next key
  bool first_key_ = false;        // the next is the demonstration's first
};

}  // namespace app

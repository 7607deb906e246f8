// The pointer: its presses type the keys of the places pressed, and a drag from peg to peg the
// move's two keys.
#pragma once

#include <deque>

#include "app/Help.h"
#include "app/HookChain.h"
#include "game/Game.h"
#include "screen/Input.h"
#include "screen/KeyBuffer.h"

namespace app {

// A press of the pointer types the key of the place of the picture pressed for the read in
// progress (game::PressKey), as a key typed then would; the pointer shows a hand where a press
// types one. A press of the primary button that types a move's source peg begins a drag:
// letting go over another peg enters the key buffer, in order with the typed keys, as a Drop that
// types that peg's digit when the read that takes it is the destination of the move from the
// pressed peg, and nothing otherwise (the press was refused, or cancelled); letting go elsewhere
// types nothing. While a drag that can type is under way, the pointer shows a hand over the pegs
// it could be let go on. While `help` demonstrates, a press is the help's (it stops the
// demonstration) and begins no drag, and no release types.
class PointerKeys final : public ChainedHook {
 public:
  // The game and the help must outlive it.
  PointerKeys(const game::Game& game, const Help& help) : game_(game), help_(help) {}

  // Keeps the pointer's requests, but a press while the demonstration runs.
  bool Answer(const screen::Request& request, screen::TimePoint now,
              screen::KeyBuffer& keys) override;
  char32_t OnTake(char32_t code) override;
  bool Pointable(int x, int y) const override;

 private:
  // A drag's release on another peg, waiting in the key buffer for the read that takes it.
  struct Drop {
    int source;    // the peg pressed
    char32_t key;  // the digit of the peg let go on
  };
  // Whether letting go of the drag under way may type: the logic reads the destination of the
  // move from the pressed peg, or is between reads on its way there.
  bool DragCanType() const;
  void Release(const screen::Request& request, screen::KeyBuffer& keys);

  const game::Game& game_;
  const Help& help_;
  int drag_source_ = 0;      // the peg the drag under way was pressed on, 0 for none
  std::deque<Drop> drops_;  // in the key buffer's order, oldest first
};

}  // namespace app

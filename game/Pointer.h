// What a press of the pointer on the picture types: a peg's digit, an operation's number, the
// cancel of the destination prompt, or the replay's two keys; and what letting go after a drag
// from a peg types: the digit of the peg let go on.
#pragma once

#include "game/Read.h"
#include "screen/Input.h"

namespace game {

// The key a press of `button` (screen::kPrimaryButton, screen::kSecondaryButton) at the picture
// point (x, y) types while `read` is in progress, or 0 when it types nothing. The primary button
// types the key of the place: a peg's area (from halfway to the neighbouring post on each side,
// from the top of the board down to its label box) its digit, a menu line its operation's number,
// the cancel line of the destination prompt "0" while the destination is read; elsewhere nothing.
// The secondary button types "0". During a replay and its hold a press anywhere on the picture
// types Return (primary) or the space (secondary); at the disk-count prompt a press types nothing.
// A point off the drawing plane (screen::kPlaneWidth by screen::kPlaneHeight) types nothing.
char32_t PressKey(Read read, int button, int x, int y);

// Whether a press of the primary button at (x, y) would type a key: the pointer shows a hand.
bool Pointable(Read read, int x, int y);

// The peg a press of `button` at (x, y) while `read` is in progress begins a drag from: the peg
// whose digit the press types as a move's source (the primary button on a peg's area at the
// source prompt, or between reads, where the key waits for the source prompt); 0 when the press
// begins none (its release types nothing).
int DragSource(Read read, int button, int x, int y);

// The key that letting go at (x, y) types after a drag from peg `source`, once the logic reads the
// destination of the move from that peg: the digit of the peg whose area holds (x, y) when that
// is another peg; 0 over `source` itself, off the pegs and off the picture.
char32_t ReleaseKey(int source, int x, int y);

}  // namespace game

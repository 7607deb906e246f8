// What a press of the pointer on the picture types: a peg's digit, an operation's number, the
// cancel of the destination prompt, or the replay's two keys.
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
// A point off the picture (x or y outside 0..639, 0..399) types nothing.
char32_t PressKey(Read read, int button, int x, int y);

// Whether a press of the primary button at (x, y) would type a key: the pointer shows a hand.
bool Pointable(Read read, int x, int y);

}  // namespace game

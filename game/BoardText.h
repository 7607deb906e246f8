// The board in words: what the picture shows of the pegs, for a player who cannot see it.
#pragma once

#include <string>

#include "game/GameState.h"
#include "game/Read.h"
#include "game/Texts.h"

namespace game {

// Each peg on a line of its own, '\n' between them, with its disks from the bottom up in the
// words of `texts` ("棒１：円盤７、６、５", and "棒２：なし" for an empty peg). While the disk count
// is read the title screen shows no disks, and neither do the words. Reads the state only.
std::string BoardText(const Texts& texts, const GameState& s, Read read);

}  // namespace game

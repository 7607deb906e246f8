// The shortest way from any position of the board to a finished tower.
#pragma once

#include <array>

#include "game/GameState.h"

namespace game {

// Where the disks lie: peg[s] is the peg (1..3) of the disk of size s, 0 for a size not in play.
struct Position {
  std::array<int, kLevels + 1> peg{};
};

// The position on the board of `s`: its pegs as BES and BJO hold them.
Position PositionOf(const GameState& s);

// The first move of a shortest way and how many moves that way takes; from = to = 0 and no
// moves left for a finished tower.
struct NextMove {
  int from = 0;
  int to = 0;
  int moves_left = 0;
};

// The next move towards every disk on peg 2 or every disk on peg 3, the towers the completion
// check knows: towards the nearer one, and towards peg 3 when both are equally near (as they
// are from the start).
NextMove ShortestWay(const Position& position);

}  // namespace game

// The shortest way to a tower on one peg: the largest disk not on that peg has to go there, over
// all smaller disks stacked on the third peg, and those follow the same rule towards that peg.
#include "game/ShortestWay.h"

namespace game {

Position PositionOf(const GameState& s) {
  Position position;
  for (int p = 1; p <= kPegs; ++p) {
    for (int k = 1; k <= s.BES[p] && k <= kLevels; ++k) {
      const int size = s.BJO[p][k];
      if (size >= 1 && size <= kLevels) position.peg[size] = p;
    }
  }
  return position;
}

namespace {

// The shortest way to every disk on `target`. Going from the largest disk down, each disk not
// on the peg it must reach costs one move of its own plus carrying the smaller ones from the
// third peg onto it (2^i - 1 moves for i smaller disks); the smaller ones must reach that third
// peg first. The smallest disk that has to move is the one that moves first: the disks smaller
// than it all stand on the third peg, so it is on top and may go where it must.
NextMove WayTo(const Position& position, int target) {
  NextMove way;
  int smaller = 0;  // the disks in play below the current one
  for (int size = 1; size <= kLevels; ++size) smaller += position.peg[size] != 0 ? 1 : 0;
  for (int size = kLevels; size >= 1; --size) {
    const int peg = position.peg[size];
    if (peg == 0) continue;
    --smaller;
    if (peg == target) continue;
    way.from = peg;
    way.to = target;
    way.moves_left += 1 << smaller;
    target = 6 - peg - target;
  }
  return way;
}

}  // namespace

NextMove ShortestWay(const Position& position) {
  const NextMove to_peg2 = WayTo(position, 2);
  const NextMove to_peg3 = WayTo(position, 3);
  return to_peg2.moves_left < to_peg3.moves_left ? to_peg2 : to_peg3;
}

}  // namespace game

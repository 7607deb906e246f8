// The shortest way from any position, against a breadth-first search over every position.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ShortestWay.h"
#include "support/Positions.h"

namespace {

using game::NextMove;
using game::Position;
using game::ShortestWay;
using testing_support::Positions;

TEST(ShortestWayTest, EveryPositionOfTwoToSevenDisksAgainstABreadthFirstSearch) {
  for (int n = 2; n <= 7; ++n) {
    const Positions positions(n);
    const std::vector<int> to_peg2 = positions.DistancesTo(2);
    const std::vector<int> to_peg3 = positions.DistancesTo(3);
    for (int code = 0; code < positions.count; ++code) {
      const auto at = static_cast<std::size_t>(code);
      const Position here = positions.At(code);
      const NextMove way = ShortestWay(here);
      // A tower may stand on peg 2 or peg 3, so the moves left are those to the nearer one.
      const int nearer = std::min(to_peg2[at], to_peg3[at]);
      ASSERT_EQ(way.moves_left, nearer) << n << " disks, position " << code;
      // A finished tower is answered with pegs 0 and 0, which name no move to check further.
      if (nearer == 0) {
        EXPECT_EQ(way.from, 0) << n << " disks, position " << code;
        EXPECT_EQ(way.to, 0) << n << " disks, position " << code;
        continue;
      }
      ASSERT_TRUE(Positions::Legal(here, way.from, way.to)) << n << " disks, position " << code;
      // The move brings the aimed-at tower one move nearer: peg 3 unless peg 2 is nearer.
      const std::vector<int>& aimed = to_peg2[at] < to_peg3[at] ? to_peg2 : to_peg3;
      // One move changes the distance by at most one, so a drop of exactly one proves the move
      // lies on a shortest way.
      const auto after =
          static_cast<std::size_t>(positions.Code(Positions::Moved(here, way.from, way.to)));
      EXPECT_EQ(aimed[after], aimed[at] - 1) << n << " disks, position " << code;
    }
  }
}

TEST(ShortestWayTest, FromTheStartItCarriesTheTowerToPeg3InTheLeastMoves) {
  for (int n = 2; n <= 7; ++n) {
    const Positions positions(n);
    Position here = positions.At(0);  // every disk on peg 1
    EXPECT_EQ(ShortestWay(here).moves_left, (1 << n) - 1) << n << " disks";
    int moves = 0;
    for (NextMove way = ShortestWay(here); way.from != 0; way = ShortestWay(here)) {
      ASSERT_TRUE(Positions::Legal(here, way.from, way.to));
      here = Positions::Moved(here, way.from, way.to);
      // Ends a way that goes in circles: with three disks, seven moves are expected and the ninth
      // fails here.
      ASSERT_LE(++moves, 1 << n);
    }
    EXPECT_EQ(moves, (1 << n) - 1) << n << " disks";
    // Disks are numbered by size up to 7, so three disks are 5, 6 and 7.
    for (int size = 8 - n; size <= 7; ++size) EXPECT_EQ(here.peg[size], 3) << n << " disks";
  }
}

TEST(ShortestWayTest, ThePositionIsReadFromTheBoard) {
  game::GameState s;
  s.EN = 3;
  // BES counts the disks on each peg; BJO holds their sizes from level 1 up, over a 99 larger than
  // any disk.
  s.BES = {0, 1, 0, 2};
  s.BJO[1] = {99, 7, 0, 0, 0, 0, 0, 0};
  s.BJO[2] = {99, 0, 0, 0, 0, 0, 0, 0};
  s.BJO[3] = {99, 6, 5, 0, 0, 0, 0, 0};
  const Position position = game::PositionOf(s);
  EXPECT_EQ(position.peg, (std::array<int, 8>{0, 0, 0, 0, 0, 3, 3, 1}));
  const NextMove way = ShortestWay(position);
  // Peg 2 is nearer: the largest disk goes there at once, and the two others follow it.
  EXPECT_EQ(way.from, 1);
  EXPECT_EQ(way.to, 2);
  // One move for disk 7 and three for disks 5 and 6. Peg 3 would take seven: three to clear it,
  // one for disk 7, three to bring the others back.
  EXPECT_EQ(way.moves_left, 4);
}

}  // namespace

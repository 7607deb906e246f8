// The shortest way from any position, against a breadth-first search over every position.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ShortestWay.h"

namespace {

using game::NextMove;
using game::Position;
using game::ShortestWay;

// A position of n disks (sizes 8 - n to 7) as a number: digit i in base 3 is the peg, less one,
// of the i-th smallest disk.
struct Positions {
  int disks;
  int count = 1;

  explicit Positions(int n) : disks(n) {
    for (int i = 0; i < n; ++i) count *= 3;
  }
  Position At(int code) const {
    Position position;
    for (int i = 0; i < disks; ++i, code /= 3) position.peg[8 - disks + i] = code % 3 + 1;
    return position;
  }
  int Code(const Position& position) const {
    int code = 0;
    for (int i = disks - 1; i >= 0; --i) code = code * 3 + position.peg[8 - disks + i] - 1;
    return code;
  }
  // The size of the top disk of `peg`, 99 when it is empty.
  static int Top(const Position& position, int peg) {
    for (int size = 1; size <= 7; ++size)
      if (position.peg[size] == peg) return size;
    return 99;
  }
  static bool Legal(const Position& position, int from, int to) {
    return from >= 1 && from <= 3 && to >= 1 && to <= 3 && from != to &&
           Top(position, from) < Top(position, to);
  }
  static Position Moved(Position position, int from, int to) {
    position.peg[Top(position, from)] = to;
    return position;
  }
  // The least moves from every position to every disk on `peg`.
  std::vector<int> DistancesTo(int peg) const {
    std::vector<int> distance(static_cast<std::size_t>(count), -1);
    Position goal;
    for (int size = 8 - disks; size <= 7; ++size) goal.peg[size] = peg;
    std::vector<int> queue{Code(goal)};
    distance[static_cast<std::size_t>(queue[0])] = 0;
    for (std::size_t next = 0; next < queue.size(); ++next) {
      const Position here = At(queue[next]);
      for (int from = 1; from <= 3; ++from)
        for (int to = 1; to <= 3; ++to) {
          if (!Legal(here, from, to)) continue;
          const int there = Code(Moved(here, from, to));
          if (distance[static_cast<std::size_t>(there)] >= 0) continue;
          distance[static_cast<std::size_t>(there)] =
              distance[static_cast<std::size_t>(queue[next])] + 1;
          queue.push_back(there);
        }
    }
    return distance;
  }
};

TEST(ShortestWayTest, EveryPositionOfTwoToSevenDisksAgainstABreadthFirstSearch) {
  for (int n = 2; n <= 7; ++n) {
    const Positions positions(n);
    const std::vector<int> to_peg2 = positions.DistancesTo(2);
    const std::vector<int> to_peg3 = positions.DistancesTo(3);
    for (int code = 0; code < positions.count; ++code) {
      const auto at = static_cast<std::size_t>(code);
      const Position here = positions.At(code);
      const NextMove way = ShortestWay(here);
      const int nearer = std::min(to_peg2[at], to_peg3[at]);
      ASSERT_EQ(way.moves_left, nearer) << n << " disks, position " << code;
      if (nearer == 0) {
        EXPECT_EQ(way.from, 0) << n << " disks, position " << code;
        EXPECT_EQ(way.to, 0) << n << " disks, position " << code;
        continue;
      }
      ASSERT_TRUE(Positions::Legal(here, way.from, way.to)) << n << " disks, position " << code;
      // The move brings the aimed-at tower one move nearer: peg 3 unless peg 2 is nearer.
      const std::vector<int>& aimed = to_peg2[at] < to_peg3[at] ? to_peg2 : to_peg3;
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
      ASSERT_LE(++moves, 1 << n);
    }
    EXPECT_EQ(moves, (1 << n) - 1) << n << " disks";
    for (int size = 8 - n; size <= 7; ++size) EXPECT_EQ(here.peg[size], 3) << n << " disks";
  }
}

TEST(ShortestWayTest, ThePositionIsReadFromTheBoard) {
  game::GameState s;
  s.EN = 3;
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
  EXPECT_EQ(way.moves_left, 4);
}

}  // namespace

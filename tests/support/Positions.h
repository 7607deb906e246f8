// Every position of the board as a number, and the least moves from each to a tower, by a
// breadth-first search of them all: what the shortest way is checked against.
#pragma once

#include <cstddef>
#include <vector>

#include "game/ShortestWay.h"

namespace testing_support {

// A position of n disks (sizes 8 - n to 7) as a number: digit i in base 3 is the peg, less one,
// of the i-th smallest disk.
struct Positions {
  int disks;
  int count = 1;

  explicit Positions(int n) : disks(n) {
    for (int i = 0; i < n; ++i) count *= 3;
  }
  game::Position At(int code) const {
    game::Position position;
    for (int i = 0; i < disks; ++i, code /= 3) position.peg[8 - disks + i] = code % 3 + 1;
    return position;
  }
  int Code(const game::Position& position) const {
    int code = 0;
    for (int i = disks - 1; i >= 0; --i) code = code * 3 + position.peg[8 - disks + i] - 1;
    return code;
  }
  // The size of the top disk of `peg`, 99 when it is empty.
  static int Top(const game::Position& position, int peg) {
    for (int size = 1; size <= 7; ++size)
      if (position.peg[size] == peg) return size;
    return 99;
  }
  static bool Legal(const game::Position& position, int from, int to) {
    return from >= 1 && from <= 3 && to >= 1 && to <= 3 && from != to &&
           Top(position, from) < Top(position, to);
  }
  static game::Position Moved(game::Position position, int from, int to) {
    position.peg[Top(position, from)] = to;
    return position;
  }
  // The least moves from every position to every disk on `peg`.
  std::vector<int> DistancesTo(int peg) const {
    std::vector<int> distance(static_cast<std::size_t>(count), -1);
    game::Position goal;
    for (int size = 8 - disks; size <= 7; ++size) goal.peg[size] = peg;
    std::vector<int> queue{Code(goal)};
    distance[static_cast<std::size_t>(queue[0])] = 0;
    for (std::size_t next = 0; next < queue.size(); ++next) {
      const game::Position here = At(queue[next]);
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

}  // namespace testing_support

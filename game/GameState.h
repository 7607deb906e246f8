// The one record of the whole game, under the short upper-case names the game uses throughout.
#pragma once

#include <array>
#include <string>

namespace game {

inline constexpr int kPegs = 3;
inline constexpr int kLevels = 7;
inline constexpr int kHistory = 300;  // moves 1..300; entry 0 is never used
inline constexpr int kEmptyTop = 99;  // level 0 of every peg: larger than any disk

// Every number is whole and far below 2^24, so `int` holds exactly what a single-precision
// value would.
struct GameState {
  int EN = 0;     // disks in play, 2..7
  int IDS = 0;    // moves in the history; the next move made is move IDS + 1
  int IMO = 0;    // value of the key at the first prompt: 1..3 a source peg, 4..9 an operation
  int ISK = 0;    // value of the key at the destination prompt: 0 cancel, 1..3 a peg
  int B = 0;      // register: peg of the disk to draw, erase or move
  int BB = 0;     // register: level of that disk, 1 = bottom
  int O = 0;      // register: size of that disk, 1..7
  int C = 0;      // register: fill colour for DrawDisk, 15 at rest or 7 chosen
  int T = 0;      // counter of the counted pauses
  std::string A;  // the key last polled during a replay or a hold; empty when none was pending
  std::array<int, kPegs + 1> BES{};  // disks on each peg; index 0 unused
  std::array<std::array<int, kLevels + 1>, kPegs + 1>
      BJO{};                                           // size at each level; 0 none, level 0 = 99
  std::array<std::array<int, 2>, kHistory + 1> IDO{};  // source and destination peg of move m
};

}  // namespace game

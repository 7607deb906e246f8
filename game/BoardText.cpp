// The board in words, from the board state.
#include "game/BoardText.h"

#include <algorithm>

#include "game/Texts.h"

namespace game {

namespace {
// A full-width digit; a value no peg or disk takes shows as the nearest digit.
std::string_view Digit(int value) {
  return text::kFullWidthDigits[static_cast<std::size_t>(std::clamp(value, 0, 9))];
}
}  // namespace

std::string BoardText(const GameState& s, Read read) {
  std::string words;
  for (int peg = 1; peg <= kPegs; ++peg) {
    if (peg > 1) words += '\n';
    words += text::kBoardPeg;
    words += Digit(peg);
    words += text::kBoardAfterPeg;
    const int disks = read == Read::kDiskCount ? 0 : std::clamp(s.BES[peg], 0, kLevels);
    if (disks == 0) words += text::kBoardEmptyPeg;
    for (int level = 1; level <= disks; ++level) {
      words += level == 1 ? text::kBoardDisks : text::kBoardBetweenDisks;
      words += Digit(s.BJO[peg][level]);
    }
  }
  return words;
}

}  // namespace game

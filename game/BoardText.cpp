// The board in words, from the board state.
#include "game/BoardText.h"

#include <algorithm>

namespace game {

namespace {
// A digit as the screen shows it; a value no peg or disk takes shows as the nearest digit.
std::string_view Digit(const Texts& texts, int value) {
  return texts.digits[static_cast<std::size_t>(std::clamp(value, 0, 9))];
}
}  // namespace

std::string BoardText(const Texts& texts, const GameState& s, Read read) {
  std::string words;
  for (int peg = 1; peg <= kPegs; ++peg) {
    if (peg > 1) words += '\n';
    words += texts.board_peg;
    words += Digit(texts, peg);
    words += texts.board_after_peg;
    const int disks = read == Read::kDiskCount ? 0 : std::clamp(s.BES[peg], 0, kLevels);
    if (disks == 0) words += texts.board_empty_peg;
    for (int level = 1; level <= disks; ++level) {
      words += level == 1 ? texts.board_disks : texts.board_between_disks;
      words += Digit(texts, s.BJO[peg][level]);
    }
  }
  return words;
}

}  // namespace game

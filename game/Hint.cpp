// The hint: the key that goes one step along the shortest way from the prompt in progress.
#include "game/Game.h"
#include "game/ShortestWay.h"

namespace game {

namespace {
constexpr char32_t Digit(int value) { return U'0' + static_cast<char32_t>(value); }
}  // namespace

char32_t Game::HintKey() const {
  const Read read = read_.Now();
  if (read != Read::kSource && read != Read::kDestination) return 0;
  // At the destination prompt the lit disk still stands on its peg: the board is the position
  // the move starts from.
  const NextMove next = ShortestWay(PositionOf(s_));
  if (next.from == 0) return 0;  // a finished tower
  if (read == Read::kSource) return s_.IDS == kHistory ? 0 : Digit(next.from);
  return next.from == s_.IMO ? Digit(next.to) : U'0';
}

}  // namespace game

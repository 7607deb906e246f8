// The completion check: a finished tower on peg 2 or 3 is announced with its verdict.
#include "game/BoardDrawing.h"
#include "game/Game.h"
#include "game/Texts.h"

namespace game {

void Game::CheckCompletion() {
  scr_.ServiceEvents();
  // Peg 1 is never tested: the starting position is not a completion.
  if (s_.BES[2] == s_.EN || s_.BES[3] == s_.EN) {
    scr_.ServiceEvents();
    scr_.Beep();
    scr_.ServiceEvents();
    const Box& box = kCompletionBox;
    scr_.FillBox(box.left, box.top, box.right, box.bottom, kCompletionBoxColour);
    scr_.ServiceEvents();
    scr_.SetTextColour(kCompletionTextColour);
    scr_.ServiceEvents();
    scr_.LocateCursor(kCompletionColumn, kCompletionRow);
    scr_.ServiceEvents();
    scr_.PrintText(texts_.congratulation, false);
    scr_.ServiceEvents();
    scr_.PrintNumber(s_.IDS, false);
    scr_.ServiceEvents();
    scr_.PrintText(texts_.completed_in, false);
    // The verdict goes on from where the count left the cursor; nothing in the
    // pause moves it.
    {
      const ReadSpan pause(read_, Read::kCompletion);
      for (s_.T = 0; s_.T <= kCompletionPauseLast; ++s_.T) scr_.ServiceEvents();
    }
    const int least = (1 << s_.EN) - 1;
    if (s_.IDS == least) {
      scr_.PrintText(texts_.praise, true);
      scr_.ServiceEvents();
      scr_.Beep();
    } else if (s_.IDS > least) {
      scr_.PrintText(texts_.advice, true);
    }
    // Fewer moves than the least cannot finish a tower: nothing is said then.
  }
  scr_.ServiceEvents();
  scr_.SetTextColour(0);
}

}  // namespace game

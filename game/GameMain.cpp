// The game's shape: the title, the disk count, a fresh board and the operation loop.
#include "game/Blanks.h"
#include "game/Game.h"
#include "game/Texts.h"

namespace game {

void Game::GameMain() {
  Step();
  scr_.SetCoordinateSpace(0, 0, 639, 399);
  for (;;) {  // the title and the disk count; operation 8 comes back here
    Step();
    board_.DrawTitleScreen();
    Step();
    AskDiskCount();
    bool same_count = true;
    while (same_count) {  // a game; operation 7 comes back here
      Step();
      SetUpBoard();
      Step();
      s_.IDS = 0;  // entries above IDS are never read, so the old history may stay
      bool playing = true;
      while (playing) {
        Step();
        ReadMove();
        Step();
        switch (s_.IMO) {
          case 5:
            ReplayMoves();  // runs the completion check itself
            break;
          case 6:
            UndoMove();  // no completion check after an undo
            break;
          case 7:
            board_.DrawTitleScreen();
            playing = false;
            break;
          case 8:
            playing = false;
            same_count = false;
            break;
          case 9:
            scr_.ClearScreen();
            Step();
            scr_.SetTextColour(7);
            Step();
            scr_.EndProgram();
          default:  // a move made or cancelled, or the key 4
            CheckCompletion();
            break;
        }
      }
    }
  }
}

void Game::AskDiskCount() {
  for (;;) {
    Step();
    scr_.LocateCursor(40, 2);
    Step();
    scr_.PrintText(Blanks(40), false);
    Step();
    scr_.LocateCursor(0, 3);
    Step();
    scr_.PrintText(Blanks(40), false);
    Step();
    scr_.LocateCursor(40, 2);
    Step();
    scr_.PrintText(text::kDiskCountPrompt, true);  // the key is awaited at column 0 of row 3
    Step();
    scr_.Beep();
    Step();
    s_.EN = KeyValue(scr_.WaitKey());
    Step();
    if (s_.EN >= 2 && s_.EN <= 7) return;
  }
}

void Game::SetUpBoard() {
  Step();
  scr_.LocateCursor(40, 2);
  Step();
  scr_.PrintText(text::kDiskCountIs, false);
  Step();
  scr_.PrintNumber(s_.EN, false);
  Step();
  scr_.PrintText(text::kDiskUnit, false);
  Step();
  scr_.PrintText(Blanks(20), false);  // at least as wide as the prompt it replaces
  Step();
  s_.BES[1] = s_.EN;
  s_.BES[2] = 0;
  s_.BES[3] = 0;
  for (int p = 1; p <= kPegs; ++p) {
    Step();
    s_.BJO[p][0] = kEmptyTop;
    for (int k = 1; k <= kLevels; ++k) {
      Step();
      s_.BJO[p][k] = 0;
    }
  }
  Step();
  s_.B = 1;
  s_.C = 15;
  for (int k = 1; k <= s_.EN; ++k) {  // the widest disk at the bottom
    Step();
    s_.O = 8 - k;
    s_.BB = k;
    board_.DrawDisk();
    Step();
    s_.BJO[1][k] = s_.O;
  }
}

}  // namespace game

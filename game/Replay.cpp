// Undo and replay of the recorded moves, with the replay's pause and hold.
#include "game/Blanks.h"
#include "game/Game.h"
#include "game/Texts.h"

namespace game {

void Game::UndoMove() {
  Step();
  if (s_.IDS < 1) return;
  Step();
  s_.B = s_.IDO[s_.IDS][1];  // the top of the destination peg is the disk this move carried
  s_.BB = s_.BES[s_.B];
  s_.O = s_.BJO[s_.B][s_.BB];
  TakeTopOff();
  Step();
  board_.EraseDisk();
  Step();
  s_.B = s_.IDO[s_.IDS][0];
  PutOnTop();
  Step();
  // The entry stays; the next move recorded overwrites it.
  s_.IDS -= 1;
}

void Game::ReplayMoves() {
  Step();
  board_.DrawTitleScreen();
  Step();
  SetUpBoard();  // the starting position; the history is left alone
  Step();
  scr_.FillBox(50, 365, 430, 385, 15);
  Step();
  scr_.LocateCursor(8, 22);
  Step();
  scr_.PrintText(text::kReplayNotice, false);
  Step();
  const int limit = s_.IDS;
  for (int m = 1; m <= limit; ++m) {
    Step();
    scr_.LocateCursor(66, 3);
    Step();
    scr_.PrintNumber(m, false);
    Step();
    scr_.PrintText(text::kMoveOrdinal, true);
    Step();
    s_.B = s_.IDO[m][0];
    s_.BB = s_.BES[s_.B];
    s_.O = s_.BJO[s_.B][s_.BB];
    s_.C = 7;
    board_.DrawDisk();
    Pause();
    Step();
    board_.EraseDisk();
    Pause();
    TakeTopOff();
    Step();
    s_.B = s_.IDO[m][1];
    PutOnTop();
    Pause();
    Step();
    s_.A = scr_.PollKey();  // the move's one key; later keys wait for later moves
    Step();
    if (s_.A == "\r") {
      // The position shown becomes the game: the moves after m are forgotten.
      scr_.Beep();
      s_.IDS = m;
      break;
    }
    if (s_.A == " ") WaitForSpace();
  }
  Step();
  CheckCompletion();
  Step();
  scr_.FillBox(50, 365, 430, 385, 9);  // below the labels and clear of the base
  Step();
  scr_.LocateCursor(8, 22);
  Step();
  scr_.PrintText(Blanks(44), true);
}

void Game::Pause() {
  for (s_.T = 0; s_.T <= 300000; ++s_.T) Step();
}

void Game::WaitForSpace() {
  Step();
  scr_.Beep();
  do {
    Step();
    s_.A = scr_.PollKey();  // every other key is taken and dropped, Return included
  } while (s_.A != " ");
}

}  // namespace game

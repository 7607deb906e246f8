// Undo and replay of the recorded moves, with the replay's pause and hold.
#include "game/Blanks.h"
#include "game/BoardDrawing.h"
#include "game/Game.h"
#include "game/Panel.h"
#include "game/Texts.h"
#include "screen/Text.h"

namespace game {

void Game::UndoMove() {
  scr_.ServiceEvents();
  if (s_.IDS < 1) return;
  scr_.ServiceEvents();
  s_.B = s_.IDO[s_.IDS][1];  // the top of the destination peg is the disk this move carried
  s_.BB = s_.BES[s_.B];
  s_.O = s_.BJO[s_.B][s_.BB];
  TakeTopOff();
  scr_.ServiceEvents();
  board_.EraseDisk();
  scr_.ServiceEvents();
  s_.B = s_.IDO[s_.IDS][0];
  PutOnTop();
  scr_.ServiceEvents();
  // The entry stays; the next move recorded overwrites it.
  s_.IDS -= 1;
}

void Game::ReplayMoves() {
  {
    // Return and the space typed from here on are the replay's, read after each move.
    const ReadSpan replay(read_, Read::kReplay);
    scr_.ServiceEvents();
    board_.DrawTitleScreen();
    scr_.ServiceEvents();
    SetUpBoard();  // the starting position; the history is left alone
    scr_.ServiceEvents();
    scr_.FillBox(kReplayBar.left, kReplayBar.top, kReplayBar.right, kReplayBar.bottom,
                 kReplayBarColour);
    scr_.ServiceEvents();
    scr_.LocateCursor(kReplayNoticeColumn, kReplayNoticeRow);
    scr_.ServiceEvents();
    scr_.PrintText(ReplayNotice(texts_), false);
    scr_.ServiceEvents();
    const int limit = s_.IDS;
    for (int m = 1; m <= limit; ++m) {
      scr_.ServiceEvents();
      scr_.LocateCursor(kPanelColumn, kCounterRow);
      scr_.ServiceEvents();
      scr_.PrintNumber(m, false);
      scr_.ServiceEvents();
      scr_.PrintText(texts_.move_ordinal, true);
      scr_.ServiceEvents();
      s_.B = s_.IDO[m][0];
      s_.BB = s_.BES[s_.B];
      s_.O = s_.BJO[s_.B][s_.BB];
      s_.C = kDiskChosen;
      board_.DrawDisk();
      Pause();
      scr_.ServiceEvents();
      board_.EraseDisk();
      Pause();
      TakeTopOff();
      scr_.ServiceEvents();
      s_.B = s_.IDO[m][1];
      PutOnTop();
      Pause();
      scr_.ServiceEvents();
      s_.A = scr_.PollKey();  // the move's one key; later keys wait for later moves
      scr_.ServiceEvents();
      if (s_.A == "\r") {
        // The position shown becomes the game: the moves after m are forgotten.
        scr_.Beep();
        s_.IDS = m;
        break;
      }
      if (s_.A == " ") WaitForSpace();
    }
  }
  scr_.ServiceEvents();
  CheckCompletion();
  scr_.ServiceEvents();
  scr_.FillBox(kReplayBar.left, kReplayBar.top, kReplayBar.right, kReplayBar.bottom, kBoardColour);
  scr_.ServiceEvents();
  scr_.LocateCursor(kReplayNoticeColumn, kReplayNoticeRow);
  scr_.ServiceEvents();
  scr_.PrintText(Blanks(screen::TextColumns(ReplayNotice(texts_))), true);
}

void Game::Pause() {
  for (s_.T = 0; s_.T <= kReplayPauseLast; ++s_.T) scr_.ServiceEvents();
}

void Game::WaitForSpace() {
  const ReadSpan hold(read_, Read::kHold);
  scr_.ServiceEvents();
  scr_.Beep();
  do {
    scr_.ServiceEvents();
    s_.A = scr_.PollKey();  // every other key is taken and dropped, Return included
  } while (s_.A != " ");
}

}  // namespace game

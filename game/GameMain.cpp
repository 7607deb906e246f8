// The game's shape: the title, the disk count, a fresh board and the operation loop.
#include "game/Blanks.h"
#include "game/Game.h"
#include "game/Panel.h"
#include "game/Texts.h"
#include "screen/Text.h"

namespace game {

void Game::GameMain() {
  scr_.ServiceEvents();
  scr_.SetCoordinateSpace(0, 0, 639, 399);
  for (;;) {  // the title and the disk count; operation 8 comes back here
    scr_.ServiceEvents();
    {
      // From the title screen on, a key typed is the disk count's.
      const ReadSpan disk_count(read_, Read::kDiskCount);
      board_.DrawTitleScreen();
      scr_.ServiceEvents();
      AskDiskCount();
    }
    bool same_count = true;
    while (same_count) {  // a game; operation 7 comes back here
      scr_.ServiceEvents();
      SetUpBoard();
      scr_.ServiceEvents();
      s_.IDS = 0;  // entries above IDS are never read, so the old history may stay
      bool playing = true;
      while (playing) {
        scr_.ServiceEvents();
        ReadMove();
        scr_.ServiceEvents();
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
            scr_.ServiceEvents();
            scr_.SetTextColour(7);
            scr_.ServiceEvents();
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
  // The prompt's row from the prompt on, and as many columns of the row below, where the key is
  // awaited.
  constexpr std::size_t kWipe = screen::kColumns - kDiskCountColumn;
  for (;;) {
    scr_.ServiceEvents();
    scr_.LocateCursor(kDiskCountColumn, kDiskCountRow);
    scr_.ServiceEvents();
    scr_.PrintText(Blanks(kWipe), false);
    scr_.ServiceEvents();
    scr_.LocateCursor(0, kDiskCountRow + 1);
    scr_.ServiceEvents();
    scr_.PrintText(Blanks(kWipe), false);
    scr_.ServiceEvents();
    scr_.LocateCursor(kDiskCountColumn, kDiskCountRow);
    scr_.ServiceEvents();
    scr_.PrintText(texts_.disk_count_prompt, true);  // the key is awaited at column 0 of row 3
    scr_.ServiceEvents();
    scr_.Beep();
    scr_.ServiceEvents();
    s_.EN = KeyValue(scr_.WaitKey());
    scr_.ServiceEvents();
    if (s_.EN >= 2 && s_.EN <= 7) return;
  }
}

void Game::SetUpBoard() {
  scr_.ServiceEvents();
  scr_.LocateCursor(kDiskCountColumn, kDiskCountRow);
  scr_.ServiceEvents();
  scr_.PrintText(texts_.disk_count_is, false);
  scr_.ServiceEvents();
  scr_.PrintNumber(s_.EN, false);
  scr_.ServiceEvents();
  scr_.PrintText(texts_.disk_unit, false);
  scr_.ServiceEvents();
  // Blanks to the prompt's end: the line it prints is as wide as the prompt it replaces.
  const std::size_t said = screen::TextColumns(texts_.disk_count_is) + 1 +  // the count's digit
                           screen::TextColumns(texts_.disk_unit);
  const std::size_t prompt = screen::TextColumns(texts_.disk_count_prompt);
  scr_.PrintText(Blanks(prompt > said ? prompt - said : 0), false);
  scr_.ServiceEvents();
  s_.BES[1] = s_.EN;
  s_.BES[2] = 0;
  s_.BES[3] = 0;
  for (int p = 1; p <= kPegs; ++p) {
    scr_.ServiceEvents();
    s_.BJO[p][0] = kEmptyTop;
    for (int k = 1; k <= kLevels; ++k) {
      scr_.ServiceEvents();
      s_.BJO[p][k] = 0;
    }
  }
  scr_.ServiceEvents();
  s_.B = 1;
  s_.C = kDiskAtRest;
  for (int k = 1; k <= s_.EN; ++k) {  // the widest disk at the bottom
    scr_.ServiceEvents();
    s_.O = 8 - k;
    s_.BB = k;
    board_.DrawDisk();
    scr_.ServiceEvents();
    s_.BJO[1][k] = s_.O;
  }
}

}  // namespace game

// Move entry: the counter, the prompts, the source and destination keys, the rule and the move.
#include <span>

#include "game/Blanks.h"
#include "game/Game.h"
#include "game/Panel.h"
#include "game/Texts.h"
#include "screen/Text.h"

namespace game {

void Game::ReadMove() {
  // The previous call's destination prompt, each line as wide as it is, and its field.
  for (const PanelLine& line : kDestinationPrompt) {
    scr_.ServiceEvents();
    scr_.LocateCursor(kPanelColumn, line.row);
    scr_.ServiceEvents();
    scr_.PrintText(Blanks(screen::TextColumns(PanelLineText(line, texts_))), true);
  }
  ClearField(kDestinationFieldRow);
  // Nothing clears the counter's row first: after 10 comes 9, and the shorter counter leaves
  // the cells behind it as they are.
  scr_.ServiceEvents();
  scr_.LocateCursor(kPanelColumn, kCounterRow);
  scr_.ServiceEvents();
  scr_.PrintNumber(s_.IDS + 1, false);
  scr_.ServiceEvents();
  scr_.PrintText(texts_.move_ordinal, true);
  PrintPanelLines(kSourcePrompt);
  scr_.ServiceEvents();
  scr_.Beep();

  if (!ReadSource()) return;
  if (!ReadDestination()) return;
  MoveChosenDisk();
}

bool Game::ReadSource() {
  const ReadSpan source(read_, Read::kSource);
  for (;;) {  // the source field; refusals here are silent
    ClearField(kSourceFieldRow);
    scr_.ServiceEvents();
    scr_.LocateCursor(kFieldColumn, kSourceFieldRow);
    scr_.ServiceEvents();
    s_.IMO = KeyValue(scr_.WaitKey());
    scr_.ServiceEvents();
    if (s_.IMO == 0) continue;
    scr_.ServiceEvents();
    if ((s_.IMO == 5 || s_.IMO == 6) && s_.IDS == 0) continue;  // nothing to replay or undo
    scr_.ServiceEvents();
    if (s_.IMO > 3) return false;
    scr_.ServiceEvents();
    if (s_.IDS == kHistory) {
      // The history is full: a 301st move cannot be recorded. The bell says so,
      // and undo, replay, restart and quit still work.
      scr_.Beep();
      continue;
    }
    scr_.ServiceEvents();
    if (s_.BES[s_.IMO] == 0) continue;
    return true;
  }
}

bool Game::ReadDestination() {
  // From here on a key typed is the destination's.
  const ReadSpan destination(read_, Read::kDestination);

  // The source counts as recorded from here on; only a cancel withdraws it.
  scr_.ServiceEvents();
  s_.IDS += 1;
  s_.IDO[s_.IDS][0] = s_.IMO;
  scr_.ServiceEvents();
  s_.B = s_.IMO;
  s_.BB = s_.BES[s_.B];
  s_.O = s_.BJO[s_.B][s_.BB];
  s_.C = kDiskChosen;
  board_.DrawDisk();
  PrintPanelLines(kDestinationPrompt);

  for (;;) {  // the destination field; every read rings the bell
    ClearField(kDestinationFieldRow);
    scr_.ServiceEvents();
    scr_.Beep();
    scr_.ServiceEvents();
    scr_.LocateCursor(kFieldColumn, kDestinationFieldRow);
    scr_.ServiceEvents();
    s_.ISK = KeyValue(scr_.WaitKey());
    scr_.ServiceEvents();
    if (s_.ISK > 3 || s_.ISK == s_.IMO) continue;
    scr_.ServiceEvents();
    if (s_.ISK == 0) {  // cancel
      s_.IDO[s_.IDS][0] = 0;
      s_.IDS -= 1;
      s_.C = kDiskAtRest;
      board_.DrawDisk();
      return false;
    }
    scr_.ServiceEvents();
    if (s_.O > s_.BJO[s_.ISK][s_.BES[s_.ISK]]) {  // onto a smaller disk: a second bell
      scr_.Beep();
      continue;
    }
    return true;
  }
}

void Game::MoveChosenDisk() {
  scr_.ServiceEvents();
  s_.IDO[s_.IDS][1] = s_.ISK;
  scr_.ServiceEvents();
  board_.EraseDisk();
  scr_.ServiceEvents();
  TakeTopOff();
  scr_.ServiceEvents();
  s_.B = s_.ISK;
  PutOnTop();
}

void Game::PrintPanelLines(std::span<const PanelLine> lines) {
  for (const PanelLine& line : lines) {
    scr_.ServiceEvents();
    scr_.LocateCursor(kPanelColumn, line.row);
    scr_.ServiceEvents();
    scr_.PrintText(PanelLineText(line, texts_), true);
  }
}

void Game::ClearField(int row) {
  scr_.ServiceEvents();
  scr_.LocateCursor(kFieldColumn, row);
  scr_.ServiceEvents();
  scr_.PrintText(Blanks(kFieldColumns), false);
  scr_.ServiceEvents();
  scr_.LocateCursor(0, row + 1);
  scr_.ServiceEvents();
  scr_.PrintText(Blanks(kBelowFieldColumns), true);
}

void Game::TakeTopOff() {
  scr_.ServiceEvents();
  s_.BJO[s_.B][s_.BB] = 0;
  s_.BES[s_.B] -= 1;
}

void Game::PutOnTop() {
  scr_.ServiceEvents();
  s_.BES[s_.B] += 1;
  s_.BB = s_.BES[s_.B];
  s_.BJO[s_.B][s_.BB] = s_.O;
  scr_.ServiceEvents();
  s_.C = kDiskAtRest;
  board_.DrawDisk();
}

}  // namespace game

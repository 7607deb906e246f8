// Move entry: the counter, the prompts, the source and destination keys, the rule and the move.
#include "game/Blanks.h"
#include "game/Game.h"
#include "game/Panel.h"
#include "game/Texts.h"

namespace game {

namespace {
struct Wipe {
  int column, row, blanks;
  bool line_break;
};
// The destination prompt and both fields of the previous call; the four lines on
// rows 12 to 15 are exactly as wide as the destination prompt's lines.
constexpr Wipe kPanelWipes[] = {
    {kPanelColumn, 12, 8, true},  {kPanelColumn, 13, 10, true}, {kPanelColumn, 14, 14, true},
    {kPanelColumn, 15, 14, true}, {kFieldColumn, 16, 5, false}, {0, 17, 10, true},
};

}  // namespace

void Game::ReadMove() {
  for (const Wipe& w : kPanelWipes) {
    scr_.ServiceEvents();
    scr_.LocateCursor(w.column, w.row);
    scr_.ServiceEvents();
    scr_.PrintText(Blanks(static_cast<std::size_t>(w.blanks)), w.line_break);
  }
  // Nothing clears row 3 first: after 10 comes 9, and the shorter counter leaves
  // the cells behind it as they are.
  scr_.ServiceEvents();
  scr_.LocateCursor(kPanelColumn, kCounterRow);
  scr_.ServiceEvents();
  scr_.PrintNumber(s_.IDS + 1, false);
  scr_.ServiceEvents();
  scr_.PrintText(text::kMoveOrdinal, true);
  for (const PanelLine& line : kSourcePrompt) {
    scr_.ServiceEvents();
    scr_.LocateCursor(kPanelColumn, line.row);
    scr_.ServiceEvents();
    scr_.PrintText(line.text, true);
  }
  scr_.ServiceEvents();
  scr_.Beep();

  {
    const ReadSpan source(read_, Read::kSource);
    for (;;) {  // the source field; refusals here are silent
      ClearField(10);
      scr_.ServiceEvents();
      scr_.LocateCursor(kFieldColumn, 10);
      scr_.ServiceEvents();
      s_.IMO = KeyValue(scr_.WaitKey());
      scr_.ServiceEvents();
      if (s_.IMO == 0) continue;
      scr_.ServiceEvents();
      if ((s_.IMO == 5 || s_.IMO == 6) && s_.IDS == 0) continue;  // nothing to replay or undo
      scr_.ServiceEvents();
      if (s_.IMO > 3) return;
      scr_.ServiceEvents();
      if (s_.IDS == kHistory) {
        // The history is full: a 301st move cannot be recorded. The bell says so,
        // and undo, replay, restart and quit still work.
        scr_.Beep();
        continue;
      }
      scr_.ServiceEvents();
      if (s_.BES[s_.IMO] == 0) continue;
      break;
    }
  }
  {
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
    s_.C = 7;
    board_.DrawDisk();
    for (const PanelLine& line : kDestinationPrompt) {
      scr_.ServiceEvents();
      scr_.LocateCursor(kPanelColumn, line.row);
      scr_.ServiceEvents();
      scr_.PrintText(line.text, true);
    }

    for (;;) {  // the destination field; every read rings the bell
      ClearField(16);
      scr_.ServiceEvents();
      scr_.Beep();
      scr_.ServiceEvents();
      scr_.LocateCursor(kFieldColumn, 16);
      scr_.ServiceEvents();
      s_.ISK = KeyValue(scr_.WaitKey());
      scr_.ServiceEvents();
      if (s_.ISK > 3 || s_.ISK == s_.IMO) continue;
      scr_.ServiceEvents();
      if (s_.ISK == 0) {  // cancel
        s_.IDO[s_.IDS][0] = 0;
        s_.IDS -= 1;
        s_.C = 15;
        board_.DrawDisk();
        return;
      }
      scr_.ServiceEvents();
      if (s_.O > s_.BJO[s_.ISK][s_.BES[s_.ISK]]) {  // onto a smaller disk: a second bell
        scr_.Beep();
        continue;
      }
      break;
    }
  }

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

void Game::ClearField(int row) {
  // The answer's place, and the first ten columns of the row below it.
  scr_.ServiceEvents();
  scr_.LocateCursor(kFieldColumn, row);
  scr_.ServiceEvents();
  scr_.PrintText(Blanks(5), false);
  scr_.ServiceEvents();
  scr_.LocateCursor(0, row + 1);
  scr_.ServiceEvents();
  scr_.PrintText(Blanks(10), true);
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
  s_.C = 15;
  board_.DrawDisk();
}

}  // namespace game

// The rules every position and every prompt of the game obey, checked against a game's state
// and screen; each check gives the first rule broken, or "" when all hold. The unit tests and
// the fuzzer check them alike.
#pragma once

#include <string>

#include "game/GameState.h"
#include "game/Panel.h"
#include "game/Texts.h"
#include "screen/Screen.h"
#include "screen/Text.h"
#include "support/Planes.h"
#include "support/Session.h"

namespace testing_support {

// The pegs: each ordered, the widest disk at the bottom, nothing above the top, the disk count
// kept; the history: within its bounds, every move in it legal, and replaying IDO(1..IDS) from
// the start gives the board as it stands.
inline std::string BoardFault(const game::GameState& s) {
  using std::to_string;
  int total = 0;
  for (int p = 1; p <= 3; ++p) {
    total += s.BES[p];
    if (s.BES[p] < 0 || s.BES[p] > s.EN)
      return "BES(" + to_string(p) + ") = " + to_string(s.BES[p]);
    if (s.BJO[p][0] != 99) return "BJO(" + to_string(p) + ",0)";
    for (int k = 1; k <= 7; ++k) {
      if (k <= s.BES[p] && !(s.BJO[p][k] >= 8 - s.EN && s.BJO[p][k] < s.BJO[p][k - 1]))
        return "BJO(" + to_string(p) + "," + to_string(k) + ") = " + to_string(s.BJO[p][k]);
      if (k > s.BES[p] && s.BJO[p][k] != 0)
        return "BJO(" + to_string(p) + "," + to_string(k) + ") above the top";
    }
  }
  if (total != s.EN) return "disk count " + to_string(total);
  if (s.IDS < 0 || s.IDS > game::kHistory) return "IDS " + to_string(s.IDS);

  int pegs[4][8] = {};
  int counts[4] = {0, s.EN, 0, 0};
  for (int k = 1; k <= s.EN; ++k) pegs[1][k] = 8 - k;
  for (int m = 1; m <= s.IDS; ++m) {
    const int from = s.IDO[m][0], to = s.IDO[m][1];
    if (from < 1 || from > 3 || to < 1 || to > 3 || from == to || counts[from] == 0)
      return "move " + to_string(m) + " " + to_string(from) + "->" + to_string(to);
    const int disk = pegs[from][counts[from]];
    if (counts[to] > 0 && pegs[to][counts[to]] < disk)
      return "move " + to_string(m) + " breaks the rule";
    pegs[from][counts[from]--] = 0;
    pegs[to][++counts[to]] = disk;
  }
  for (int p = 1; p <= 3; ++p)
    for (int k = 1; k <= 7; ++k)
      if (pegs[p][k] != s.BJO[p][k])
        return "history does not give the board at " + to_string(p) + "," + to_string(k);
  return "";
}

// The prompt the game waits on: at the source prompt the board's rules hold and the panel asks
// for the next move under its number; at the destination prompt the source is recorded as the
// history's last move, and the moves before it give the board.
inline std::string PromptFault(const screen::Screen& scr, const game::GameState& s) {
  using std::to_string;
  switch (PromptShown(scr)) {
    case Prompt::kSource: {
      if (std::string fault = BoardFault(s); !fault.empty()) return fault;
      const game::Texts& texts = game::kJapanese;
      const std::string counter = to_string(s.IDS + 1) + std::string(texts.move_ordinal);
      const auto columns = [](std::string_view text) {
        return static_cast<int>(screen::TextColumns(text));
      };
      const std::string shown = Cells(scr, game::kPanelColumn, game::kCounterRow, columns(counter));
      if (shown != counter) return "the counter shows \"" + shown + "\", not \"" + counter + "\"";
      const game::PanelLine& first = game::kSourcePrompt[0];
      const std::string_view asked = texts.*first.text;
      if (Cells(scr, game::kPanelColumn + first.indent, first.row, columns(asked)) != asked) {
        return "no move prompt in the panel";
      }
      return "";
    }
    case Prompt::kDestination: {
      if (s.IDS < 1 || s.IDS > game::kHistory)
        return "IDS " + to_string(s.IDS) + " at the destination";
      if (s.IDO[s.IDS][0] != s.IMO)
        return "IDO(" + to_string(s.IDS) + ",0) = " + to_string(s.IDO[s.IDS][0]) + ", not IMO " +
               to_string(s.IMO);
      game::GameState before = s;
      before.IDS -= 1;  // the source is recorded, its disk not yet moved
      return BoardFault(before);
    }
    default:
      return "";
  }
}

}  // namespace testing_support

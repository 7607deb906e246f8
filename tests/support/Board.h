// Checks of the board state against the rules every position obeys.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/GameState.h"

namespace testing_support {

// The position after playing IDO(1..IDS) from the start, or an explanation of why
// it cannot be played.
inline testing::AssertionResult HoldsTheInvariants(const game::GameState& s) {
  std::ostringstream why;
  int total = 0;
  for (int p = 1; p <= 3; ++p) {
    total += s.BES[p];
    if (s.BES[p] < 0 || s.BES[p] > s.EN) return testing::AssertionFailure() << "BES(" << p << ")";
    if (s.BJO[p][0] != 99) return testing::AssertionFailure() << "BJO(" << p << ",0)";
    for (int k = 1; k <= 7; ++k) {
      if (k <= s.BES[p] && !(s.BJO[p][k] >= 8 - s.EN && s.BJO[p][k] < s.BJO[p][k - 1]))
        return testing::AssertionFailure() << "BJO(" << p << "," << k << ") = " << s.BJO[p][k];
      if (k > s.BES[p] && s.BJO[p][k] != 0)
        return testing::AssertionFailure() << "BJO(" << p << "," << k << ") above the top";
    }
  }
  if (total != s.EN) return testing::AssertionFailure() << "disk count " << total;
  if (s.IDS < 0 || s.IDS > game::kHistory) return testing::AssertionFailure() << "IDS " << s.IDS;

  int pegs[4][8] = {};
  int counts[4] = {0, s.EN, 0, 0};
  for (int k = 1; k <= s.EN; ++k) pegs[1][k] = 8 - k;
  for (int m = 1; m <= s.IDS; ++m) {
    const int from = s.IDO[m][0], to = s.IDO[m][1];
    if (from < 1 || from > 3 || to < 1 || to > 3 || from == to || counts[from] == 0)
      return testing::AssertionFailure() << "move " << m << " " << from << "->" << to;
    const int disk = pegs[from][counts[from]];
    if (counts[to] > 0 && pegs[to][counts[to]] < disk)
      return testing::AssertionFailure() << "move " << m << " breaks the rule";
    pegs[from][counts[from]--] = 0;
    pegs[to][++counts[to]] = disk;
  }
  for (int p = 1; p <= 3; ++p)
    for (int k = 1; k <= 7; ++k)
      if (pegs[p][k] != s.BJO[p][k])
        return testing::AssertionFailure()
               << "history does not give the board at " << p << "," << k;
  return testing::AssertionSuccess();
}

}  // namespace testing_support

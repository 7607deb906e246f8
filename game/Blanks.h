// Runs of single-byte blanks, which empty the cells they are printed over.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "screen/Planes.h"

namespace game {

// A whole row of blanks: no run is longer.
inline constexpr auto kBlankRow = [] {
  std::array<char, screen::kColumns> row{};
  row.fill(' ');
  return row;
}();

constexpr std::string_view Blanks(std::size_t count) {
  return {kBlankRow.data(), std::min(count, kBlankRow.size())};
}

}  // namespace game

// Runs of single-byte blanks, which empty the cells they are printed over.
#pragma once

#include <algorithm>
#include <string_view>

namespace game {

inline constexpr std::string_view kBlankRun =
    "                                                  ";  // 50

constexpr std::string_view Blanks(std::size_t count) {
  return kBlankRun.substr(0, std::min(count, kBlankRun.size()));
}

}  // namespace game

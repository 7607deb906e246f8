// Looking up a character's glyph in the generated table.
#include "screen/Font.h"

#include <algorithm>

namespace screen {

const Glyph* FindGlyph(char32_t code) {
  const std::span<const Glyph> glyphs = AllGlyphs();
  const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                   [](const Glyph& g, char32_t c) { return g.code < c; });
  if (it == glyphs.end() || it->code != code) return nullptr;
  return &*it;
}

}  // namespace screen

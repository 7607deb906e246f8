// The game's texts against the screen's font: every character of every text can be shown.
#include "game/Texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "screen/Font.h"
#include "screen/Text.h"

namespace {

std::string Hex(char32_t ch) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
  return buf;
}

TEST(TextsTest, EveryCharacterOfEveryTextHasAGlyphOfItsColumnWidth) {
  for (std::string_view text : game::text::kAll) {
    for (std::size_t pos = 0; pos < text.size();) {
      const char32_t ch = screen::DecodeNext(text, pos);
      const screen::Glyph* glyph = screen::FindGlyph(ch);
      ASSERT_NE(glyph, nullptr) << Hex(ch) << " in \"" << text << "\"";
      EXPECT_EQ(glyph->width, screen::ColumnWidth(ch) * 8) << Hex(ch);
    }
  }
}

}  // namespace

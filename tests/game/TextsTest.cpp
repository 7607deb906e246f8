// The game's texts against the screen's font: every character of every text can be shown.
#include "game/Texts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "screen/Font.h"
#include "screen/Text.h"
#include "support/Planes.h"

namespace {

using testing_support::CodePoint;

TEST(TextsTest, EveryCharacterOfEveryTextHasAGlyphOfItsColumnWidth) {
  for (std::string_view text : game::text::kAll) {
    for (std::size_t pos = 0; pos < text.size();) {
      const char32_t ch = screen::DecodeNext(text, pos);
      const screen::Glyph* glyph = screen::FindGlyph(ch);
      ASSERT_NE(glyph, nullptr) << CodePoint(ch) << " in \"" << text << "\"";
      EXPECT_EQ(glyph->width, screen::ColumnWidth(ch) * 8) << CodePoint(ch);
    }
  }
}

}  // namespace

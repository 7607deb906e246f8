// Tests of the glyph table: coverage of ASCII and the digits, widths, a few shapes, and lookup.
#include "screen/Font.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <string>

#include "screen/Text.h"
#include "support/Planes.h"

namespace screen {
namespace {

using testing_support::CodePoint;

TEST(Font, PrintableAsciiAndFullWidthDigitsHaveGlyphs) {
  for (char32_t ch = 0x20; ch <= 0x7E; ++ch) EXPECT_NE(FindGlyph(ch), nullptr) << CodePoint(ch);
  for (char32_t ch = U'０'; ch <= U'９'; ++ch) EXPECT_NE(FindGlyph(ch), nullptr) << CodePoint(ch);
}

TEST(Font, TableIsSortedWithoutDuplicatesAndNarrowGlyphsStayInTheirCell) {
  const auto glyphs = AllGlyphs();
  ASSERT_FALSE(glyphs.empty());
  for (std::size_t i = 1; i < glyphs.size(); ++i) {
    // Strictly less, so an equal neighbour fails as well as one out of order.
    EXPECT_LT(glyphs[i - 1].code, glyphs[i].code) << "at " << i;
  }
  for (const Glyph& g : glyphs) {
    EXPECT_EQ(g.width, ColumnWidth(g.code) * 8) << CodePoint(g.code);
    if (g.width == 8) {
      // Bit 15 is the leftmost point, so a glyph 8 wide uses the high byte alone; a low bit would
      // lie in the next cell.
      for (std::uint16_t row : g.rows) EXPECT_EQ(row & 0x00FF, 0) << CodePoint(g.code);
    }
  }
}

TEST(Font, FindGlyphFindsEachEntryAndNothingBetween) {
  const auto glyphs = AllGlyphs();
  // Addresses are compared: the lookup must return the table's own entry, not an equal one.
  for (const Glyph& g : glyphs) EXPECT_EQ(FindGlyph(g.code), &g) << CodePoint(g.code);
  for (char32_t absent : {U'\0', U'\x1F', U'\x7F', U'\u00A5', U'\uFF0B', U'\U0010FFFF'}) {
    EXPECT_EQ(FindGlyph(absent), nullptr) << CodePoint(absent);
  }
}

TEST(Font, BarIsAColumnAndBackslashDescendsToTheRight) {
  const Glyph* bar = FindGlyph(U'|');
  ASSERT_NE(bar, nullptr);
  std::uint16_t common = 0xFFFF;
  // Only a column set in each of these rows survives the AND.
  for (int y = 2; y < 14; ++y) common &= bar->rows[y];
  EXPECT_NE(common, 0) << "no column is set all down the middle rows of '|'";

  // A yen sign, which JIS X 0201 puts at 0x5C, has bars and a stem that break this.
  const Glyph* backslash = FindGlyph(U'\\');
  ASSERT_NE(backslash, nullptr);
  int first = -1;
  int last = -1;
  for (std::uint16_t row : backslash->rows) {
    // A blank row has no leftmost point: it would count as 16 and make the next row with points
    // seem to move left.
    if (row == 0) continue;
    const int left = std::countl_zero(row);
    if (first < 0) first = left;
    EXPECT_GE(left, last) << "the leftmost point moved left going down";
    last = left;
  }
  // The leftmost point must travel four columns or more, so an upright bar fails, and so does a
  // blank glyph, where both values stay -1.
  EXPECT_GE(last - first, 4);
}

}  // namespace
}  // namespace screen

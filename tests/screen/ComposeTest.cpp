// The composed picture: the palette behind, glyphs in front at their cells' points.
#include "screen/Compose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "screen/Font.h"
#include "screen/Palette.h"
#include "support/ScriptedBackend.h"

namespace {

TEST(ComposeTest, AGlyphLandsOnItsCellOverAPaintedBox) {
  testing_support::ScriptedBackend backend;
  screen::Screen scr(backend, testing_support::kTestTiming);
  scr.FillBox(0, 0, 639, 399, 11);
  scr.FillBox(76, 330, 100, 350, 13);
  scr.SetTextColour(0);
  scr.LocateCursor(10, 20);
  scr.PrintText("１", true);
  scr.LocateCursor(79, 23);
  scr.SetTextColour(12);
  scr.PrintText("A", false);

  auto picture = std::make_unique<screen::Picture>();
  screen::Compose(scr.Drawing(), scr.Text(), *picture);
  auto pixel = [&](int x, int y) { return (*picture)[y * screen::kPlaneWidth + x]; };

  const screen::Glyph* one = screen::FindGlyph(U'１');
  ASSERT_NE(one, nullptr);
  const int top = 333;  // round(20 * 400 / 24)
  int set = 0;
  for (int r = 0; r < 16; ++r) {
    for (int b = 0; b < 16; ++b) {
      const bool on = one->rows[r] & (0x8000 >> b);
      set += on;
      EXPECT_EQ(pixel(80 + b, top + r), on ? screen::kPalette[0] : screen::kPalette[13])
          << b << "," << r;
    }
  }
  EXPECT_GT(set, 10);
  EXPECT_EQ(pixel(80, top - 1), screen::kPalette[13]);  // no background above or below
  EXPECT_EQ(pixel(80, top + 16), screen::kPalette[13]);
  EXPECT_EQ(pixel(75, top), screen::kPalette[11]);

  const screen::Glyph* a = screen::FindGlyph(U'A');
  ASSERT_NE(a, nullptr);
  for (int r = 0; r < 16; ++r) {  // the last cell: row 23 starts at y 383
    for (int b = 0; b < 8; ++b) {
      const bool on = a->rows[r] & (0x8000 >> b);
      EXPECT_EQ(pixel(632 + b, 383 + r), on ? screen::kPalette[12] : screen::kPalette[11]);
    }
  }
}

TEST(ComposeTest, ABandIsComposedAsTheWholePictureIsAndTheOtherRowsStay) {
  testing_support::ScriptedBackend backend;
  screen::Screen scr(backend, testing_support::kTestTiming);
  scr.FillBox(0, 0, 639, 399, 9);
  scr.LocateCursor(10, 7);  // glyph rows 117 to 132
  scr.PrintText("円盤ABC", false);
  auto banded = std::make_unique<screen::Picture>();
  screen::Compose(scr.Drawing(), scr.Text(), *banded);
  auto whole = std::make_unique<screen::Picture>();
  auto before = std::make_unique<screen::Picture>();
  struct Case {
    int x1, y1, x2, y2;  // a box drawn, all within the band
    screen::Rows band;
  };
  // Under the middle of a text row, across its top, across the plane's last row; a band that
  // reaches past the plane is cut at it.
  for (const Case c : {Case{60, 120, 200, 124, {120, 125}}, Case{0, 100, 639, 118, {100, 119}},
                       Case{300, 390, 310, 399, {390, 460}}}) {
    SCOPED_TRACE(testing::Message() << "band " << c.band.top << " to " << c.band.bottom);
    *before = *banded;
    scr.FillBox(c.x1, c.y1, c.x2, c.y2, c.y1 % 16);
    scr.FillBox(0, 50, 639, 50, c.y1 % 16);  // row 50, in no band: its change waits
    screen::Compose(scr.Drawing(), scr.Text(), *banded, screen::PixelFormat::kArgbWords, c.band);
    screen::Compose(scr.Drawing(), scr.Text(), *whole);
    for (int y = 0; y < screen::kPlaneHeight; ++y) {
      const bool in_band = y >= c.band.top && y < c.band.bottom;
      const auto row = banded->begin() + y * screen::kPlaneWidth;
      const auto expected = (in_band ? whole : before)->begin() + y * screen::kPlaneWidth;
      EXPECT_TRUE(std::equal(row, row + screen::kPlaneWidth, expected))
          << "row " << y << (in_band ? ", in the band" : ", outside it");
    }
  }
}

TEST(ComposeTest, RgbaBytesLieInMemoryAsACanvasHoldsThem) {
  testing_support::ScriptedBackend backend;
  screen::Screen scr(backend, testing_support::kTestTiming);
  scr.FillBox(0, 0, 0, 0, 14);  // yellow
  scr.FillBox(1, 0, 1, 0, 1);   // navy
  auto picture = std::make_unique<screen::Picture>();
  screen::Compose(scr.Drawing(), scr.Text(), *picture, screen::PixelFormat::kRgbaBytes);
  unsigned char bytes[8];
  std::memcpy(bytes, picture->data(), sizeof bytes);
  const unsigned char expected[8] = {0xFF, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x80, 0xFF};
  EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);
}

TEST(ComposeTest, TextRowsShareThePlaneEqually) {
  EXPECT_EQ(screen::RowTop(0), 0);
  EXPECT_EQ(screen::RowTop(5), 83);    // inside the completion box, 70 to 100
  EXPECT_EQ(screen::RowTop(20), 333);  // inside the label boxes, 330 to 350
  EXPECT_EQ(screen::RowTop(22), 367);  // inside the replay bar, 365 to 385
  EXPECT_EQ(screen::RowTop(23) + 15, 398);
}

}  // namespace

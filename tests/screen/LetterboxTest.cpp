// The picture's place in a window, and the point of the picture under a point of the window.
#include "screen/Letterbox.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using screen::PicturePoint;
constexpr PicturePoint kOff = screen::kOffPicture;

TEST(LetterboxTest, ThePictureFillsTheLargest16By10BoxCentred) {
  struct Case {
    int w, h;
    screen::PixelBox box;
  } const cases[] = {
      {640, 400, {0, 0, 640, 400}},      {1280, 800, {0, 0, 1280, 800}},
      {1000, 400, {180, 0, 640, 400}},   {640, 600, {0, 100, 640, 400}},
      {1001, 625, {0, 0, 1000, 625}},    {1000, 626, {0, 0, 1000, 625}},
      {1920, 1080, {96, 0, 1728, 1080}}, {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const screen::PixelBox box = screen::Letterbox(c.w, c.h);
    EXPECT_EQ(box.x, c.box.x) << c.w << "x" << c.h;
    EXPECT_EQ(box.y, c.box.y) << c.w << "x" << c.h;
    EXPECT_EQ(box.w, c.box.w) << c.w << "x" << c.h;
    EXPECT_EQ(box.h, c.box.h) << c.w << "x" << c.h;
  }
}

TEST(LetterboxTest, AWindowPointShowsThePicturePointUnderIt) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, y;  // a window position: the point i of a mouse is at i + 0.5
    int window_w, window_h, output_w, output_h;
    PicturePoint picture;
  } const cases[] = {
      // One pixel a point.
      {0.5, 0.5, 640, 400, 640, 400, {0, 0}},
      {639.5, 399.5, 640, 400, 640, 400, {639, 399}},
      {640.5, 10.5, 640, 400, 640, 400, kOff},
      {-0.5, 10.5, 640, 400, 640, 400, kOff},
      // Twice the size.
      {1.5, 1.5, 1280, 800, 1280, 800, {0, 0}},
      {2.5, 3.5, 1280, 800, 1280, 800, {1, 1}},
      {1279.5, 799.5, 1280, 800, 1280, 800, {639, 399}},
      // Bars left and right, then above and below.
      {179.5, 200.5, 1000, 400, 1000, 400, kOff},
      {180.5, 200.5, 1000, 400, 1000, 400, {0, 200}},
      {819.5, 200.5, 1000, 400, 1000, 400, {639, 200}},
      {820.5, 200.5, 1000, 400, 1000, 400, kOff},
      {10.5, 99.5, 640, 600, 640, 600, kOff},
      {10.5, 100.5, 640, 600, 640, 600, {10, 0}},
      {10.5, 499.5, 640, 600, 640, 600, {10, 399}},
      {10.5, 500.5, 640, 600, 640, 600, kOff},
      // A scale of 1.5625: each picture point is one or two pixels wide.
      {1.5, 1.5, 1000, 625, 1000, 625, {0, 0}},
      {2.5, 2.5, 1000, 625, 1000, 625, {1, 1}},
      {500.5, 312.5, 1000, 625, 1000, 625, {320, 200}},
      {999.5, 624.5, 1000, 625, 1000, 625, {639, 399}},
      // Full HD in fullscreen: a scale of 2.7 between bars of 96 pixels.
      {95.5, 540.5, 1920, 1080, 1920, 1080, kOff},
      {96.5, 540.5, 1920, 1080, 1920, 1080, {0, 200}},
      {1823.5, 540.5, 1920, 1080, 1920, 1080, {639, 200}},
      {1824.5, 540.5, 1920, 1080, 1920, 1080, kOff},
      // A high-density display: the window counts points, its drawable two pixels to each.
      {100.5, 50.5, 640, 400, 1280, 800, {100, 50}},
      {639.5, 399.5, 640, 400, 1280, 800, {639, 399}},
      {79.5, 200.5, 800, 400, 1600, 800, kOff},
      {80.5, 200.5, 800, 400, 1600, 800, {0, 200}},
      // A touch at the window's far edge, and windows of no size.
      {640.0, 400.0, 640, 400, 640, 400, kOff},
      {10.5, 10.5, 0, 0, 0, 0, kOff},
      {10.5, 10.5, 640, 400, 0, 0, kOff},
      {kNaN, 10.5, 640, 400, 640, 400, kOff},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screen::WindowToPicture(c.x, c.y, c.window_w, c.window_h, c.output_w, c.output_h),
              c.picture)
        << c.x << "," << c.y << " in " << c.window_w << "x" << c.window_h << " drawn at "
        << c.output_w << "x" << c.output_h;
  }
}

}  // namespace

// Where the picture stands in a window, and which point of the picture a point of the window
// shows: the letterbox and its inverse.
#pragma once

namespace screen {

// A box of whole pixels.
struct PixelBox {
  int x, y, w, h;
};

// The picture's place in a drawable of w x h pixels: as large as fits, 16:10, centred; the rest
// are bars.
PixelBox Letterbox(int w, int h);

// A point of the picture, x 0..639 and y 0..399; both -1 for a point off it (on a bar).
struct PicturePoint {
  int x, y;
  friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};
inline constexpr PicturePoint kOffPicture{-1, -1};

// The point of the picture under the window position (x, y), in the window's own units (which a
// high-density display counts in points, not pixels), when the window is window_w x window_h
// units and its drawable output_w x output_h pixels with the picture letterboxed in it.
// Positions are continuous: pixel i covers i to i + 1, so the pixel's own point lies at i + 0.5.
// A window or drawable of no area, and a position that is not a number, show no picture.
PicturePoint WindowToPicture(double x, double y, int window_w, int window_h, int output_w,
                             int output_h);

}  // namespace screen

// The letterbox of the picture in a drawable, and its inverse for the pointer.
#include "screen/Letterbox.h"

#include <cmath>

#include "screen/Planes.h"

namespace screen {

namespace {
// The point of the picture at the position (x, y) of a surface on which the picture covers the
// box from (left, top), `width` by `height`; a box of no area shows none.
PicturePoint PictureAt(double left, double top, double width, double height, double x, double y) {
  // Written so that NaN fails every test too.
  if (!(width > 0 && height > 0)) return kOffPicture;
  const double px = std::floor((x - left) * kPlaneWidth / width);
  const double py = std::floor((y - top) * kPlaneHeight / height);
  if (!(px >= 0 && px < kPlaneWidth && py >= 0 && py < kPlaneHeight)) return kOffPicture;
  return {static_cast<int>(px), static_cast<int>(py)};
}
}  // namespace

PixelBox Letterbox(int w, int h) {
  PixelBox dest{0, 0, w, h};
  if (w * kPlaneHeight <= h * kPlaneWidth) {
    dest.h = (w * kPlaneHeight + kPlaneWidth / 2) / kPlaneWidth;
  } else {
    dest.w = (h * kPlaneWidth + kPlaneHeight / 2) / kPlaneHeight;
  }
  dest.x = (w - dest.w) / 2;
  dest.y = (h - dest.h) / 2;
  return dest;
}

PicturePoint WindowToPicture(double x, double y, int window_w, int window_h, int output_w,
                             int output_h) {
  if (window_w <= 0 || window_h <= 0) return kOffPicture;
  const PixelBox dest = Letterbox(output_w, output_h);
  return PictureAt(dest.x, dest.y, dest.w, dest.h, x * output_w / window_w,
                   y * output_h / window_h);
}

}  // namespace screen

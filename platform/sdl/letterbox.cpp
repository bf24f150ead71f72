#include "platform/sdl/letterbox.h"

#include <cmath>

namespace platform::sdl {

Letterbox FitLogical(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight) {
  Letterbox box;
  if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) {
    box.width = logicalWidth;
    box.height = logicalHeight;
    return box;
  }
  float want = static_cast<float>(logicalWidth) / static_cast<float>(logicalHeight);
  float have = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
  if (std::fabs(want - have) < 0.0001f) {
    box.scale = static_cast<float>(windowWidth) / static_cast<float>(logicalWidth);
    box.width = windowWidth;
    box.height = windowHeight;
  } else if (want > have) {
    // Window narrower than the picture: bars above and below.
    box.scale = static_cast<float>(windowWidth) / static_cast<float>(logicalWidth);
    box.width = windowWidth;
    box.height = static_cast<int>(std::floor(static_cast<float>(logicalHeight) * box.scale));
    box.y = (windowHeight - box.height) / 2;
  } else {
    box.scale = static_cast<float>(windowHeight) / static_cast<float>(logicalHeight);
    box.height = windowHeight;
    box.width = static_cast<int>(std::floor(static_cast<float>(logicalWidth) * box.scale));
    box.x = (windowWidth - box.width) / 2;
  }
  return box;
}

namespace {
// Through the whole pixel extent of the picture rather than the rounded
// scale, so that the picture's centre maps to the logical centre exactly.
int ToLogical(float w, int origin, int extent, int size) {
  if (extent <= 0) extent = size;
  double v = std::floor((static_cast<double>(w) - origin) * size / extent);
  if (!(v >= 0)) return 0;  // NaN too
  if (v > size - 1) return size - 1;
  return static_cast<int>(v);
}
}  // namespace

void WindowToLogical(const Letterbox& box, float wx, float wy, int logicalWidth, int logicalHeight, int& lx,
                     int& ly) {
  lx = ToLogical(wx, box.x, box.width, logicalWidth);
  ly = ToLogical(wy, box.y, box.height, logicalHeight);
}

}  // namespace platform::sdl

// Where the 800x600 picture lands in a window of another shape, the way SDL's
// logical size places it: scaled to fit, centred, bars on the long sides.
#pragma once

namespace platform::sdl {

struct Letterbox {
  int x = 0, y = 0;  // top-left of the picture in window units
  int width = 0, height = 0;
  float scale = 1;  // window units per logical pixel
};

Letterbox FitLogical(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight);

// A window position in logical pixels, held inside 0..size-1 so that the bars
// read as the nearest edge of the picture.
void WindowToLogical(const Letterbox& box, float wx, float wy, int logicalWidth, int logicalHeight, int& lx,
                     int& ly);

}  // namespace platform::sdl

// Mouse positions in logical pixels when the 800x600 picture is letterboxed.
#include <gtest/gtest.h>

#include "platform/sdl/letterbox.h"

using platform::sdl::FitLogical;
using platform::sdl::Letterbox;
using platform::sdl::WindowToLogical;

TEST(Letterbox, PictureIsScaledToFitAndCentred) {
  struct Case {
    int w, h;
    int x, y, width, height;
    float scale;
  };
  const Case cases[] = {
      {800, 600, 0, 0, 800, 600, 1.0f},      // exact
      {1024, 768, 0, 0, 1024, 768, 1.28f},   // same shape
      {1280, 720, 160, 0, 960, 720, 1.2f},   // wide: bars left and right
      {1920, 1200, 160, 0, 1600, 1200, 2.0f},
      {800, 1000, 0, 200, 800, 600, 1.0f},   // tall: bars above and below
      {1280, 1024, 0, 32, 1280, 960, 1.6f},
  };
  for (const Case& c : cases) {
    Letterbox box = FitLogical(c.w, c.h, 800, 600);
    EXPECT_EQ(box.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(box.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(box.width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(box.height, c.height) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, WindowPositionsMapToLogicalPixelsAndBarsClampToTheEdge) {
  Letterbox box = FitLogical(1280, 720, 800, 600);  // 960 wide from x 160, scale 1.2
  struct Case {
    float wx, wy;
    int lx, ly;
  };
  const Case cases[] = {
      {160, 0, 0, 0},          // top-left corner of the picture
      {161.1f, 1.1f, 0, 0},    // still inside the first logical pixel
      {161.3f, 1.3f, 1, 1},
      {640, 360, 400, 300},    // centre
      {1119.9f, 719.9f, 799, 599},
      {50, 360, 0, 300},       // left bar
      {1200, 360, 799, 300},   // right bar
      {640, 5000, 400, 599},   // beyond the window
      {-30, -30, 0, 0},
  };
  for (const Case& c : cases) {
    int lx = -1, ly = -1;
    WindowToLogical(box, c.wx, c.wy, 800, 600, lx, ly);
    EXPECT_EQ(lx, c.lx) << c.wx << "," << c.wy;
    EXPECT_EQ(ly, c.ly) << c.wx << "," << c.wy;
  }

  Letterbox tall = FitLogical(800, 1000, 800, 600);  // bars 200 high
  int lx = -1, ly = -1;
  WindowToLogical(tall, 399.5f, 200, 800, 600, lx, ly);
  EXPECT_EQ(lx, 399);
  EXPECT_EQ(ly, 0);
  WindowToLogical(tall, 0, 950, 800, 600, lx, ly);
  EXPECT_EQ(ly, 599);
}

TEST(Letterbox, DegenerateWindowDoesNotDivideByZero) {
  Letterbox box = FitLogical(0, 0, 800, 600);
  int lx = -1, ly = -1;
  WindowToLogical(box, 10, 20, 800, 600, lx, ly);
  EXPECT_EQ(lx, 10);
  EXPECT_EQ(ly, 20);
}
